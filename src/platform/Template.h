#pragma once
// A template: a named recipe for a scene object, copied into the scene at run time.
// Its root transform values belong to the template and may be changed (for all later copies).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Math.h"

namespace engine {

class GameObject;

class Template {
public:
    using Build = std::function<void(GameObject& root)>;

    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    /// Fills a fresh, inactive root object with the template's components and children.
    void BuildInto(GameObject& root) const { build_(root); }

    Vector3 localPosition{0, 0, 0};
    float localRotation = 0;
    Vector3 localScale{1, 1, 1};

private:
    std::string name_;
    Build build_;
};

/// Templates registered by name ("Prefabs/TargetStar", "Particles/BubbleExplosion", ...).
class TemplateLibrary {
public:
    /// Registers (or replaces) a template; returns it.
    Template& Register(const std::string& name, Template::Build build);
    /// The template of that name, or nullptr (logged as a warning).
    Template* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return templates_.count(name) > 0; }

private:
    std::map<std::string, std::unique_ptr<Template>> templates_;
};

} // namespace engine
