#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

// Named factories of object hierarchies. A factory fills in a fresh root object.
class TemplateRegistry {
public:
    using Factory = std::function<void(GameObject& root)>;

    void Register(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    const Factory* Find(std::string_view name) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
