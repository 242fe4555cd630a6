/*
 * Turns save records into JSON text on disk and back, with fallbacks when a file is bad. Saving
 * runs Serialize, copies a differing, parsable old file to the previous name, then writes through
 * the attached storage or straight to the file store. Loading tries the text held by the storage,
 * then the file, then the previous copy, and runs Deserialize only after one of them has been read
 * in full. A file that fails to read is put aside before its path is written again.
 */
#include "game/progress/save_manager.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/json_reader.h"
#include "engine/storage/storage_system.h"

namespace game {

namespace {

// The result is a view into `path`, which must outlive it; "/data/a.json" gives "a.json".
std::string_view FileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string_view(path)
                                      : std::string_view(path).substr(slash + 1);
}

// A file this game wrote: one JSON object.
bool LooksWhole(const std::string& text) {
    // Only the outer shape is checked, not the record's fields: a cut-off text or a top-level
    // array fails and so never replaces the previous copy.
    engine::JsonReader doc = engine::JsonReader::Parse(text, "");
    return doc.Ok() && doc.IsObject();
}

}  // namespace

std::string SaveManager::ToText(const SaveObj& record) {
    SaveJson json = SaveJson::object();
    record.WriteFields(json);
    return json.dump();
}

bool SaveManager::SaveObject(SaveObj& record, const std::string& path) {
    // Comes before the empty-path check, so Serialize runs even without a data folder; that case
    // then reports success.
    record.Serialize();
    if (path.empty()) {
        return true;
    }
    const std::string text = ToText(record);
    // Identical text skips the copy: saving the same state twice would otherwise make the previous
    // copy equal to the file and lose the older version.
    if (std::optional<std::string> old = engine::FileStore::ReadText(path);
        old && *old != text && LooksWhole(*old)) {
        // The copy is a convenience: its failure must not add a second warning to the one
        // the real write below would give for the same cause.
        engine::Log quiet;
        quiet.SetEcho(false);
        engine::FileStore::WriteTextAtomic(path + std::string(kPreviousSuffix), *old, quiet);
    }
    if (storage_ != nullptr) {
        return storage_->WriteFile(path, text);
    }
    return engine::FileStore::WriteTextAtomic(path, text, log_);
}

bool SaveManager::Read(SaveObj& record, const std::string& text, std::string_view fileName,
                       std::string& reason) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        reason = "the file is empty";
        return false;
    }
    engine::JsonReader doc = engine::JsonReader::Parse(text, fileName);
    if (!doc.Ok()) {
        reason = doc.Error();
        return false;
    }
    if (!doc.IsObject()) {
        reason = "the file does not hold a JSON object";
        return false;
    }
    if (!record.ReadFields(doc, reason)) {
        return false;
    }
    // Asked again because an error the reader met while fields were taken must also reject the
    // text.
    if (!doc.Ok()) {
        reason = doc.Error();
        return false;
    }
    return true;
}

bool SaveManager::LoadInto(SaveObj& record, const std::string& path, bool& fileExists) {
    fileExists = false;
    if (path.empty()) {
        return false;
    }
    const std::string_view fileName = FileNameOf(path);
    if (const std::string* held = storage_ != nullptr ? storage_->HeldText(path) : nullptr) {
        // The last write failed: what the game last saved is newer than the file.
        std::string reason;
        // Held text that fails to read is passed over without a warning, and the file is tried
        // next.
        if (Read(record, *held, fileName, reason)) {
            fileExists = true;
            record.Deserialize();
            return true;
        }
    }
    // A missing file counts as a first run even when a previous copy lies beside it.
    if (!engine::FileStore::Exists(path)) {
        return false;
    }
    std::string why;
    std::optional<std::string> text = engine::FileStore::ReadText(path, &why);
    std::string reason;
    if (!text) {
        reason = "the file cannot be read: " + why;
    } else if (Read(record, *text, fileName, reason)) {
        fileExists = true;
        record.Deserialize();
        return true;
    }

    std::string message = "Save file '" + std::string(fileName) + "' is unusable (" + reason + ")";
    // Kept aside either way, so the defaults written next never replace it: copied when it
    // was read, moved whole when it could not be (too large, say).
    const std::string aside = text ? KeepAside(path, *text) : MoveAside(path);
    message += aside.empty() ? "; it could not be kept aside"
                             : "; it is kept as '" + std::string(FileNameOf(aside)) + "'";
    const std::string previousPath = path + std::string(kPreviousSuffix);
    std::string previousReason;
    if (std::optional<std::string> previous = engine::FileStore::ReadText(previousPath);
        previous && Read(record, *previous, fileName, previousReason)) {
        log_.Warning(message + "; its previous copy is restored");
        // Put the good text back so the next launch does not trip over the same file.
        engine::FileStore::WriteTextAtomic(path, *previous, log_);
        fileExists = true;
        record.Deserialize();
        return true;
    }
    log_.Warning(message + "; starting from the defaults");
    return false;
}

std::string SaveManager::FreeAsideName(const std::string& path) {
    std::string aside = path + std::string(kBadSuffix);
    // With ".bad" and ".bad-2" both taken, the loop tries each in turn and stops at ".bad-3".
    for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
        aside = path + std::string(kBadSuffix) + "-" + std::to_string(n);
    }
    return aside;
}

std::string SaveManager::MoveAside(const std::string& path) {
    const std::string aside = FreeAsideName(path);
    // The new name is in the same folder, so the rename needs no read of the contents, which has
    // just failed.
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
}

std::string SaveManager::KeepAside(const std::string& path, const std::string& text) {
    std::string aside = path + std::string(kBadSuffix);
    for (int n = 2; engine::FileStore::Exists(aside); ++n) {
        aside = path + std::string(kBadSuffix) + "-" + std::to_string(n);
    }
    // The original stays at its path until a restored copy or the next save replaces it.
    if (!engine::FileStore::WriteTextAtomic(aside, text, log_)) {
        return {};
    }
    return aside;
}

}  // namespace game
