#pragma once

namespace game {

// A record with a file form: Serialize prepares it before writing, Deserialize rebuilds the
// in-memory form after reading.
class ISaveObject {
public:
    virtual ~ISaveObject() = default;
    virtual void Serialize() = 0;
    virtual void Deserialize() = 0;
};

}  // namespace game
