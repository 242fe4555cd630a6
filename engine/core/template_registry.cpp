/*
 * Keeps object factories by name; registering a name again replaces its factory, and looking up an
 * unknown name gives null.
 */
#include "engine/core/template_registry.h"

namespace engine {

void TemplateRegistry::Register(std::string name, Factory factory) {
    factories_[std::move(name)] = std::move(factory);
}

bool TemplateRegistry::Has(std::string_view name) const {
    return Find(name) != nullptr;
}

const TemplateRegistry::Factory* TemplateRegistry::Find(std::string_view name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace engine
