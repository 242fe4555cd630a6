// Reads what SDL's disk audio driver wrote (32-bit float frames, interleaved channels) and
// prints its loudness: overall RMS and peak, clipped samples, the largest step between
// neighbouring samples and the RMS of each second.
//   audio_probe FILE [--channels N] [--rate HZ] [--audible MIN_RMS] [--silent]
// --audible fails unless the RMS over the whole file reaches MIN_RMS and nothing clips;
// --silent fails unless every sample is 0.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// Parses the options, measures the file in one pass, prints the figures and only then applies the
// checks, so a failed check still leaves its numbers on stdout. Exit code 2 means bad arguments, 1
// an unreadable or empty file or a failed check, and 0 the rest.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: audio_probe FILE [--channels N] [--rate HZ] "
                     "[--audible MIN_RMS] [--silent]\n");
        return 2;
    }
    int channels = 2;
    int rate = 44100;
    // Negative means no loudness check. With --audible 0 the check is on, and clipping alone can
    // fail it.
    double minRms = -1.0;
    bool silent = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option given last, without its value, falls through to the unknown argument branch.
        if (arg == "--channels" && i + 1 < argc) {
            // atoi gives 0 for text that is no number; raising it to 1 keeps the later divisions
            // by channels and rate from dividing by zero.
            channels = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--rate" && i + 1 < argc) {
            rate = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--audible" && i + 1 < argc) {
            minRms = std::atof(argv[++i]);
        } else if (arg == "--silent") {
            silent = true;
        } else {
            std::fprintf(stderr, "audio_probe: unknown argument '%s'\n", arg.c_str());
            return 2;
        }
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "audio_probe: cannot read '%s'\n", argv[1]);
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Whole floats only: 10 bytes make 2 samples and the last 2 bytes are left out.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    // An incomplete last frame is dropped too: 7 samples in 2 channels make 3 frames.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    if (frames == 0) {
        std::fprintf(stderr, "audio_probe: '%s' holds no audio\n", argv[1]);
        return 1;
    }
    double sum = 0.0;
    float peak = 0.0f;
    float step = 0.0f;
    size_t clipped = 0;
    size_t nonZero = 0;
    float last = 0.0f;
    std::vector<double> perSecond;
    double secondSum = 0.0;
    for (size_t f = 0; f < frames; ++f) {
        // Each frame is measured by its first channel: with 2 channels, frame 3 is read at index
        // 6.
        const float s = samples[f * static_cast<size_t>(channels)];
        sum += static_cast<double>(s) * s;
        secondSum += static_cast<double>(s) * s;
        peak = std::max(peak, std::abs(s));
        clipped += std::abs(s) >= 0.999f ? 1 : 0;
        nonZero += s != 0.0f ? 1 : 0;
        // The first frame has no neighbour; without this test its distance from the initial 0
        // would count as a step.
        if (f > 0) {
            step = std::max(step, std::abs(s - last));
        }
        last = s;
        // At 44100 Hz, frame 44099 closes the first second. A part second at the end gets no entry
        // of its own but still counts in the overall RMS.
        if ((f + 1) % static_cast<size_t>(rate) == 0) {
            perSecond.push_back(std::sqrt(secondSum / rate));
            secondSum = 0.0;
        }
    }
    const double rms = std::sqrt(sum / static_cast<double>(frames));
    std::printf("seconds %.1f rms %.4f peak %.4f clipped %zu nonzero %zu maxstep %.4f\n",
                static_cast<double>(frames) / rate, rms, static_cast<double>(peak), clipped,
                nonZero, static_cast<double>(step));
    std::printf("rms per second:");
    for (double r : perSecond) {
        std::printf(" %.3f", r);
    }
    std::printf("\n");
    if (silent && nonZero > 0) {
        std::fprintf(stderr, "audio_probe: expected silence, %zu samples are not 0\n", nonZero);
        return 1;
    }
    if (minRms >= 0.0 && (rms < minRms || clipped > 0)) {
        std::fprintf(stderr, "audio_probe: expected audible output (rms >= %.4f, no clipping)\n",
                     minRms);
        return 1;
    }
    return 0;
}
