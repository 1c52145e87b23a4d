#pragma once
// Level designer tools on the command line:
//   levels check [DIR] [--catalogue FILE]   parse every *.txt level file of DIR against the catalogue
//   levels show N [--assets DIR]...         print the parameters and the board of level N
// Both run without a window, on a headless world of their own.

#include <filesystem>
#include <iosfwd>
#include <vector>

namespace CLI {
class App;
}

class LevelsCommands {
public:
    /// Registers the "levels" command with "check" and "show" on app. When one of them runs (during
    /// app.parse), its exit status goes into exitCode: 0 when everything is fine, 1 otherwise.
    /// Reports go to out; exitCode and out must outlive the parse.
    static void Add(CLI::App& app, int& exitCode, std::ostream& out);

    /// Checks every level file of dir. The catalogue is `catalogue`, or when empty the
    /// LevelEditorBase.json next to dir (else the one of the source assets). Prints one line per
    /// problem as "Levels/7.txt:12: reason" and one OK line per good file; returns 0 or 1.
    static int Check(const std::filesystem::path& dir, const std::filesystem::path& catalogue,
                     std::ostream& out);
    /// Prints level `level` as read from the asset roots (catalogue from the same roots); 0 or 1.
    static int Show(int level, const std::vector<std::filesystem::path>& assetRoots, std::ostream& out);

    /// The source assets' level folder, the default of Check.
    static std::filesystem::path DefaultLevelDir();
};
