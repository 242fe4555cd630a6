// Any bytes as one of the game's data files (the first byte picks which): every reader must
// refuse bad data with a message, never crash, throw or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/area_attacks_file.h"
#include "content/kit/bosses_file.h"
#include "content/kit/enemies_file.h"
#include "content/kit/game_data.h"
#include "content/kit/items_file.h"
#include "content/kit/levels_file.h"
#include "content/kit/progress_file.h"
#include "content/kit/rooms_file.h"
#include "content/kit/skill_list_loader.h"
#include "content/kit/transfer_file.h"
#include "engine/anim/animator_controller_loader.h"
#include "engine/storage/json_reader.h"

// Turns one input into a selector byte and a text, parses the text as JSON, then hands it to the
// reader that the byte modulo 10 picks. Some readers take the raw text and report through a list
// of errors, others take the parsed document and fill a GameData that is new for each input, so no
// content carries over between calls. The JSON parse runs for every non-empty input, even when a
// raw-text reader is picked. An empty input has no selector and returns early, since size - 1
// would wrap round. A first byte of 13 gives 3 and reaches ItemsFile; 9 or 19 falls to the
// default.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> errors;
    std::string error;
    content::GameData game;
    const engine::JsonReader doc = engine::JsonReader::Parse(text, "fuzz.json");
    switch (data[0] % 10) {
        case 0:
            content::EnemiesFile::Parse(text, "enemies.json", errors);
            break;
        case 1:
            content::AreaAttacksFile::Parse(text, "enemies.json", errors);
            break;
        case 2:
            content::SkillListLoader::Parse(text, "skills.json", errors);
            break;
        case 3:
            content::ItemsFile::Read(doc, game, error);
            break;
        case 4:
            content::RoomsFile::Read(doc, game, error);
            break;
        case 5:
            content::LevelsFile::Read(doc, game, error);
            break;
        case 6:
            content::BossesFile::Read(doc, game, error);
            break;
        case 7:
            content::TransferFile::Read(doc, game, error);
            break;
        case 8:
            content::ProgressFile::Read(doc, game, error);
            break;
        default:
            engine::AnimatorControllerLoader::FromText(text, "fuzz_animator.json");
            break;
    }
    return 0;
}
