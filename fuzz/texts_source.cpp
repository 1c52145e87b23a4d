// The translators' texts source: any text is read or refused, and a source it accepts builds
// a pack whose every language block reads back to exactly the source's texts.

#include <string>

#include "FuzzSupport.h"
#include "text/LanguagePack.h"
#include "text/LanguagePackWriter.h"
#include "text/TextsSource.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace QuillonGames;
    std::string error;
    auto source = TextsSource::Parse(fuzz::Text(data, size), error);
    if (!source) {
        fuzz::Expect(!error.empty(), "refused without a reason");
        return 0;
    }
    const auto pack = LanguagePackWriter::Build(*source);
    for (size_t language = 0; language < source->languages.size(); ++language) {
        const LanguagePack::Decoded decoded = LanguagePack::Decode(pack, static_cast<int>(language));
        fuzz::Expect(decoded.error.empty(), "a built pack does not read back: " + decoded.error);
        fuzz::Expect(decoded.numLanguages == static_cast<int>(source->languages.size()), "language count");
        fuzz::Expect(decoded.table->size() == source->ids.size(), "id count");
        for (size_t i = 0; i < source->ids.size(); ++i)
            fuzz::Expect(decoded.table->at(source->ids[i]) == source->texts[language][i],
                         "text " + source->ids[i] + " changed on its way through the pack");
    }
    return 0;
}
