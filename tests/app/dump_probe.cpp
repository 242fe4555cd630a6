// Reads an inspector dump for the end-to-end tests and prints what a shell test can grep:
//
//   dump_probe FILE            frame=, time=, timeScale= and scene= of the dump
//   dump_probe FILE NAME       the first object called NAME (active scene, then the persistent
//                              one, depth first): active=, position=x y z, and one line
//                              Type.field=value per component field (arrays space-separated)
//
// Exit status 0, 1 when the object is missing, 2 when the file is not a dump.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using nlohmann::json;

std::string Text(const json& v) {
    if (v.is_array()) {
        std::string out;
        for (const json& e : v) {
            out += (out.empty() ? "" : " ") + Text(e);
        }
        return out;
    }
    if (v.is_string()) {
        return v.get<std::string>();
    }
    return v.dump();
}

const json* Find(const json& object, const std::string& name) {
    if (object.value("name", "") == name) {
        return &object;
    }
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) {
        return nullptr;
    }
    for (const json& child : *children) {
        if (const json* found = Find(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: dump_probe FILE [OBJECT]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1]);
    const json dump = json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.is_object() || !dump.contains("scene")) {
        std::fprintf(stderr, "dump_probe: %s is not an inspector dump\n", argv[1]);
        return 2;
    }
    if (argc == 2) {
        std::cout << "frame=" << Text(dump["frame"]) << "\ntime=" << Text(dump["time"])
                  << "\ntimeScale=" << Text(dump["timeScale"])
                  << "\nscene=" << Text(dump["scene"]["name"]) << "\n";
        return 0;
    }
    const std::string name = argv[2];
    for (const char* scene : {"scene", "persistent"}) {
        if (!dump.contains(scene) || !dump[scene].contains("objects")) {
            continue;
        }
        const json& objects = dump[scene]["objects"];
        if (!objects.is_array()) {
            continue;
        }
        for (const json& root : objects) {
            const json* o = Find(root, name);
            if (o == nullptr) {
                continue;
            }
            std::cout << "active=" << Text((*o)["activeInHierarchy"])
                      << "\nposition=" << Text((*o)["position"]) << "\n";
            for (const json& c : (*o)["components"]) {
                for (const auto& [field, value] : c["fields"].items()) {
                    std::cout << Text(c["type"]) << "." << field << "=" << Text(value) << "\n";
                }
            }
            return 0;
        }
    }
    std::fprintf(stderr, "dump_probe: no object named '%s'\n", name.c_str());
    return 1;
}
