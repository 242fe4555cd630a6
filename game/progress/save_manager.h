#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/progress/save_obj.h"

namespace engine {
class Log;
class StorageSystem;
}  // namespace engine

namespace game {

// Writes save records to their files and reads them back. It keeps no state of its own; the
// log is where its warnings go.
//
// With the engine's storage attached, a write that fails is held there rather than lost: a
// load of that file reads the held text, and the storage tries the write again when the app
// goes to the background (or at the next write of the file).
//
// Every write is atomic and durable, and keeps the file's previous good version beside it as
// "<file>.prev". A file that exists but cannot be read as its record (empty, cut short, not
// JSON, wrong shape, a value out of range) is never deleted or overwritten: its bytes are kept
// as "<file>.bad" (or ".bad-2", ".bad-3", ...), one warning names the file and the reason, and
// the record comes back from the previous copy when that one is good. Otherwise the load
// reports the file as missing and its owner starts from the defaults, as on a first run.
//
// An empty path means the game has no data folder: nothing is read and nothing is written.
class SaveManager {
public:
    explicit SaveManager(engine::Log& log, engine::StorageSystem* storage = nullptr)
        : log_(log), storage_(storage) {}
    void SetStorage(engine::StorageSystem* storage) { storage_ = storage; }
    engine::StorageSystem* Storage() const { return storage_; }

    static constexpr std::string_view kPreviousSuffix = ".prev";
    static constexpr std::string_view kBadSuffix = ".bad";

    // Serialize, then replace the whole file with the record's JSON text. False, after one
    // warning from the file store, when the write failed; the old file is then untouched.
    bool SaveObject(SaveObj& record, const std::string& path);

    // Reads `path` into `record` (prepared by the caller, for records that need wiring to
    // deserialize). `fileExists` ends true when the record was read, from the file or from
    // its previous copy; then Deserialize has run.
    bool LoadInto(SaveObj& record, const std::string& path, bool& fileExists);

    // The record read from the file, or none (with `fileExists` false) when there is none.
    template <typename T>
    std::unique_ptr<T> LoadObject(const std::string& path, bool& fileExists) {
        auto record = std::make_unique<T>();
        if (!LoadInto(*record, path, fileExists)) {
            return nullptr;
        }
        return record;
    }
    // The same for callers that know the file is there; none if it is not.
    template <typename T>
    std::unique_ptr<T> LoadObject(const std::string& path) {
        bool exists = false;
        return LoadObject<T>(path, exists);
    }

    // The record's file text.
    static std::string ToText(const SaveObj& record);

private:
    // Parses and reads the text; false with the reason.
    static bool Read(SaveObj& record, const std::string& text, std::string_view fileName,
                     std::string& reason);
    // Copies the bad file's bytes to a name no file holds yet; the name, or empty.
    std::string KeepAside(const std::string& path, const std::string& text);
    // Renames a file that could not be read to a free aside name; the name, or empty.
    static std::string MoveAside(const std::string& path);
    static std::string FreeAsideName(const std::string& path);

    engine::Log& log_;
    engine::StorageSystem* storage_ = nullptr;
};

}  // namespace game
