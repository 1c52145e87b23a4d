#pragma once
// The menu windows: the level-start window, settings with its credits and reset question, the
// quit and leave-level questions, the congratulations window, and the help window's template.
// Each builder fills a window object (a child of "CanvasMenu") by name.

namespace engine {
class GameObject;
class World;
} // namespace engine

/// "MenuPlay": the chosen level's stars and best score, and the play button.
void BuildLevelStart(engine::GameObject& window);
/// "MenuSettings": music and sound switches, help, credits, reset progress and quit.
void BuildSettings(engine::GameObject& window);
/// "Credits": the credits text scrolling in its box.
void BuildCredits(engine::GameObject& window);
/// "BeAwareOfReseting": whether to reset all progress.
void BuildResetQuestion(engine::GameObject& window);
/// "BeAwareOfQuitting": whether to quit the game.
void BuildQuitQuestion(engine::GameObject& window);
/// "BeAwareOfQuitingToMenu": whether to leave the level for the map.
void BuildLeaveQuestion(engine::GameObject& window);
/// "Congratulation": every level is won.
void BuildCongratulations(engine::GameObject& window);

/// The music and sound switch rows of a settings panel, the first at `y`, the second below it;
/// their off pictures show the stored settings whenever they are shown.
void AudioSwitches(engine::GameObject& window, engine::GameObject& panel, float y);

/// Registers the template "GUI/Help", the help window with its pages.
void RegisterHelpTemplate(engine::World& world);
