// The XML readers: a level asset read as XML for its goal, and the utility's document walk.

#include <string>

#include "FuzzSupport.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "text/QuillonUtility.h"

namespace {

engine::World* world = nullptr;
InitScript* profile = nullptr;

void Walk(pugi::xml_node node, int depth) {
    using QuillonGames::QuillonUtility;
    // The document itself is depth 0, so nodes are read down to depth 8 and a deeper nest stops
    // here. This keeps the recursion bounded however the input is nested.
    if (depth > 8) return;
    QuillonUtility::GetAttributeValue(node, "value");
    QuillonUtility::GetAttributeValueString(node, "name");
    QuillonUtility::GetNodeByName(node, "property");
    int index = 0;
    // The loop has no bound of its own: it ends only when the call returns false.
    while (QuillonUtility::GetNextNodeByName(node, "property", index)) {
    }
    for (pugi::xml_node child : node.children())
        Walk(child, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    world = new engine::World();
    profile = &world->CreateGameObject("Main Camera").AddComponent<InitScript>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    world->assets().AddText("Levels/1", fuzz::Text(data, size));
    profile->GetTargetFromFile(1);
    // The nodes that Walk passes around are handles into this document, so it has to stay alive
    // until the walk returns.
    pugi::xml_document document = QuillonGames::QuillonUtility::GetDocument(world->assets(), "Levels/1");
    Walk(document, 0);
    return 0;
}
