/*
 * Each recorded allocation is reduced to a hash of its call stack, and a slot of one process-wide
 * table holds that stack's count and byte total. Recording belongs between Start and Stop; Print
 * stops it, ranks the used slots through pointers and hands each stack's addresses, made relative
 * to the program's load address, to addr2line. Nothing clears the table, so a second Start adds to
 * the earlier counts.
 */
#pragma once

// Records the call stacks of heap allocations while switched on, in a fixed table that itself
// never allocates, and prints the busiest ones with their frames resolved by addr2line. Used
// with bench/alloc_counter.h to find what still allocates in a steady frame.

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/alloc_counter.h"

namespace benchalloc {

class AllocTracer {
public:
    static constexpr int kDepth = 28;
    static constexpr size_t kSlots = 4096;

    static AllocTracer& Get() {
        // Static storage keeps the table off the heap: with 8-byte pointers an Entry takes 256
        // bytes, so 4096 of them make 1 MiB.
        static AllocTracer tracer;
        return tracer;
    }

    void Start() {
        void* warm[4];
        backtrace(warm, 4);  // the unwinder loads on first use; do that before recording
        hook = &AllocTracer::Record;
    }
    void Stop() { hook = nullptr; }

    // The `top` busiest stacks, frames resolved against the running program.
    void Print(std::FILE* out, int top) {
        // Recording must end first: the strings and pipes below may allocate, and the entries must
        // not change while they are sorted.
        Stop();
        std::array<Entry*, kSlots> order{};
        size_t n = 0;
        long long total = 0;
        for (Entry& e : table_) {
            if (e.count > 0) {
                order[n++] = &e;
                total += e.count;
            }
        }
        std::sort(order.begin(), order.begin() + static_cast<long>(n),
                  [](const Entry* a, const Entry* b) { return a->count > b->count; });
        std::fprintf(out, "%lld traced allocations in %zu stacks (%lld lost)\n", total, n, lost_);
        const uintptr_t base = ProgramBase();
        char self[4096] = {};
        const ssize_t len = readlink("/proc/self/exe", self, sizeof(self) - 1);
        for (size_t i = 0; i < n && static_cast<int>(i) < top; ++i) {
            const Entry& e = *order[i];
            std::fprintf(out, "\n#%zu: %lld allocations, %lld bytes\n", i + 1, e.count, e.bytes);
            std::string cmd = "addr2line -f -C -i -p -e ";
            cmd += len > 0 ? std::string(self, static_cast<size_t>(len)) : "/proc/self/exe";
            for (int d = kSkip; d < e.depth; ++d) {
                char hex[32];
                // A return address points past its call, so one byte back falls inside it: with
                // base 0x1000, frame 0x1250 becomes 0x24f.
                std::snprintf(
                    hex, sizeof(hex), " 0x%zx",
                    static_cast<size_t>(reinterpret_cast<uintptr_t>(e.frames[d]) - base - 1));
                cmd += hex;
            }
            std::fflush(out);
            if (std::FILE* pipe = popen(cmd.c_str(), "r")) {
                char line[1024];
                while (std::fgets(line, sizeof(line), pipe) != nullptr) {
                    if (std::strstr(line, "?? ") == line) {
                        continue;
                    }
                    std::fprintf(out, "    %s", line);
                }
                pclose(pipe);
            }
        }
    }

private:
    // Frames of the hook itself and of operator new.
    static constexpr int kSkip = 3;
    struct Entry {
        uint64_t hash = 0;
        int depth = 0;
        void* frames[kDepth] = {};
        long long count = 0;
        long long bytes = 0;
    };

    static void Record(size_t size) {
        // Per thread, so an allocation made while recording is not recorded in turn and cannot
        // recurse.
        static thread_local bool inside = false;
        if (inside) {
            return;
        }
        inside = true;
        Get().Add(size);
        inside = false;
    }

    void Add(size_t size) {
        void* frames[kDepth];
        const int depth = backtrace(frames, kDepth);
        uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < depth; ++i) {
            h = (h ^ reinterpret_cast<uintptr_t>(frames[i])) * 1099511628211ull;
        }
        // Linear probing from the hash's home slot, wrapping from 4095 to 0. Slots are never
        // freed, so a zero count ends the search and means a new stack; a slot with another hash
        // is passed over. Only when all slots hold other hashes is the allocation counted as lost.
        for (size_t probe = 0; probe < kSlots; ++probe) {
            Entry& e = table_[(h + probe) % kSlots];
            if (e.count == 0) {
                e.hash = h;
                e.depth = depth;
                std::memcpy(e.frames, frames, sizeof(void*) * static_cast<size_t>(depth));
            } else if (e.hash != h) {
                continue;
            }
            ++e.count;
            e.bytes += static_cast<long long>(size);
            return;
        }
        ++lost_;
    }

    static uintptr_t ProgramBase() {
        uintptr_t base = 0;
        if (std::FILE* maps = std::fopen("/proc/self/maps", "r")) {
            char line[512];
            char self[4096] = {};
            const ssize_t len = readlink("/proc/self/exe", self, sizeof(self) - 1);
            while (len > 0 && std::fgets(line, sizeof(line), maps) != nullptr) {
                if (std::strstr(line, self) != nullptr) {
                    // A maps line begins with "start-end" in hex and strtoull stops at the dash,
                    // leaving the start of the first mapping that names the executable. The base
                    // stays 0 when none is found.
                    base = std::strtoull(line, nullptr, 16);
                    break;
                }
            }
            std::fclose(maps);
        }
        return base;
    }

    std::array<Entry, kSlots> table_{};
    long long lost_ = 0;
};

}  // namespace benchalloc
