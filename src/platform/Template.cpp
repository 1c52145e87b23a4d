/*
 * Keeps templates by name, each in its own heap object, so a pointer to one survives the
 * registering of other names.
 */
#include "platform/Template.h"

#include "platform/Log.h"

namespace engine {

Template& TemplateLibrary::Register(const std::string& name, Template::Build build) {
    auto& slot = templates_[name];
    // Registering a name again destroys its earlier template, and pointers to that one dangle.
    slot = std::make_unique<Template>(name, std::move(build));
    return *slot;
}

Template* TemplateLibrary::Find(const std::string& name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        Log::Warning("Template not found: " + name);
        return nullptr;
    }
    return it->second.get();
}

} // namespace engine
