// Renders every music and sound clip of the game into Ogg Vorbis files under the given assets
// folder: Music/ (the DEFCON blocks, victory tracks, turn clips and the front end's music),
// Sound/ (the sound effects and the front end's sounds) and Ambience/. The same sources always
// give the same files.
#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using namespace synth;

// Peak for music clips that play by themselves; the block layers are levelled as a group instead.
constexpr float k_MusicPeak = 0.8f;
// The four layers together: the calm layer alone is quiet enough already.
constexpr float k_BlockPeak = 0.9f;
// Also used for the start sting and the page turn, which are written by the front end job.
constexpr float k_EffectPeak = 0.7f;
// Ambient sounds sit under the music: as loud on average, never louder than this at a peak.
constexpr float k_AmbienceRms = 0.025f;
constexpr float k_AmbiencePeak = 0.35f;

// One unit of work for a thread. Jobs run at the same time in no fixed order, so they must not
// share changing state or write the same file.
struct Job
{
    std::string name;
    std::function<bool(const std::filesystem::path& root)> run;
};

// Encodes to "name.ogg.part" and renames it once complete, so a failed encoding leaves an existing
// clip at the final path untouched.
bool Write(const Stereo& buffer, const std::filesystem::path& path, float quality)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    if (!WriteOgg(buffer, temporary, quality))
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}

// Brings the highest sample to the given peak. A silent buffer is returned as it is, which avoids
// a division by zero.
Stereo Normalised(Stereo buffer, float peak)
{
    const float current = buffer.Peak();
    if (current > 0)
        buffer.Scale(peak / current);
    return buffer;
}

// Takes the smaller of two gains, so the peak limit wins over the wanted loudness. With limits
// 0.025 and 0.35, a buffer of rms 0.01 and peak 0.2 could take 2.5 or 1.75; it gets 1.75 and ends
// at rms 0.0175.
Stereo AtLoudness(Stereo buffer, float rms, float peak)
{
    const float current = buffer.Rms();
    if (current > 0)
        buffer.Scale(std::min(rms / current, peak / buffer.Peak()));
    return buffer;
}

// A note that runs past the end of a loop would be cut in two: the score is wrong.
bool FitsItsLength(const Piece& piece, const std::string& name)
{
    // Checks the held lengths and stops at the first note that is too long. The small margin
    // accepts a note that ends exactly on the last beat despite rounding.
    for (const Part& part : piece.parts)
        for (const Event& event : part.events)
            if (event.beat + event.beats > piece.beats + 1e-9) {
                std::fprintf(stderr, "kelvor-synth: %s has a note at beat %.2f past its %.0f beats\n", name.c_str(),
                             event.beat, piece.beats);
                return false;
            }
    return true;
}

// One clip per name, rendered by its index.
template <std::size_t N, typename Level>
bool WriteNamed(const std::filesystem::path& folder, const std::array<const char*, N>& names, Stereo (*render)(int),
                Level level, float quality)
{
    bool bOk = true;
    // Write stands before bOk in the condition, so one failed clip does not keep the others from
    // being made.
    for (std::size_t i = 0; i < N; ++i)
        bOk = Write(level(render(static_cast<int>(i))), folder / (std::string(names[i]) + ".ogg"), quality) && bOk;
    return bOk;
}

// Lists the work without doing any of it; scores are built and rendered when a job runs. The
// lambdas capture loop variables by value because they outlive the loops.
std::vector<Job> Jobs()
{
    std::vector<Job> jobs;
    for (int block = 0; block < k_BlockCount; ++block) {
        jobs.push_back({ "block " + std::to_string(block), [block](const std::filesystem::path& root) {
                            const std::array<Piece, 4> layers = DefconBlock(block);
                            // All four layers are kept in memory, since the gain is not known
                            // until the last one has been rendered.
                            std::vector<Stereo> rendered;
                            for (std::size_t i = 0; i < layers.size(); ++i) {
                                if (!FitsItsLength(layers[i], "block layer"))
                                    return false;
                                // Each layer gets its own seed: 100 to 103 for block 0 and 110 to
                                // 113 for block 1.
                                rendered.push_back(RenderPiece(layers[i], 100 + block * 10 + i));
                            }
                            // The layers are heard together: the sum of all four sets the level.
                            Stereo sum(rendered[0].Frames());
                            for (const Stereo& layer : rendered)
                                sum.Mix(layer, 1);
                            // One gain for the four layers keeps their balance, and the full mix
                            // peaks at the block level. Scaling them one by one would lose both.
                            const float gain = k_BlockPeak / sum.Peak();
                            bool bOk = true;
                            for (std::size_t i = 0; i < rendered.size(); ++i) {
                                rendered[i].Scale(gain);
                                // Index 0 is written as DEFCON 5 and index 3 as DEFCON 2,
                                // following the order of DefconBlock.
                                bOk = Write(rendered[i], root / BlockLayerPath(block, 5 - static_cast<int>(i)), 0.4f)
                                    && bOk;
                            }
                            return bOk;
                        } });
    }
    for (bool bUSA : { false, true })
        jobs.push_back({ bUSA ? "victory USA" : "victory USSR", [bUSA](const std::filesystem::path& root) {
                            const Piece piece = VictoryTrack(bUSA);
                            return FitsItsLength(piece, "victory")
                                && Write(Normalised(RenderPiece(piece, bUSA ? 201 : 202), k_MusicPeak),
                                         root / k_VictoryPaths[bUSA ? 1 : 0], 0.4f);
                        } });
    jobs.push_back({ "turns", [](const std::filesystem::path& root) {
                        bool bOk = true;
                        for (int turn = 1; turn <= k_TurnCount; ++turn) {
                            const std::string file = TurnClipPath(turn);
                            const Piece piece = TurnClip(turn);
                            // The running result comes last, so the remaining turns are still
                            // rendered after a failure.
                            bOk = FitsItsLength(piece, file)
                                && Write(Normalised(RenderPiece(piece, 300 + turn), k_MusicPeak), root / file, 0.4f)
                                && bOk;
                        }
                        return bOk;
                    } });
    jobs.push_back({ "front end", [](const std::filesystem::path& root) {
                        const Piece music = FrontEndMusic();
                        const Piece sting = StartGameSting();
                        // Both scores are checked before anything is rendered, and the chain stops
                        // at the first failure, skipping the clips after it.
                        return FitsItsLength(music, "front end") && FitsItsLength(sting, "start game")
                            && Write(Normalised(RenderPiece(music, 400), k_MusicPeak), root / k_FrontEndMusicPath, 0.4f)
                            && Write(Normalised(RenderPiece(sting, 401), k_EffectPeak), root / k_StartGamePath, 0.4f)
                            && Write(Normalised(PageTurn(), k_EffectPeak), root / k_PageTurnPath, 0.4f);
                    } });
    jobs.push_back({ "effects", [](const std::filesystem::path& root) {
                        // Names and sounds are matched by index alone, so the name table and the
                        // render function must keep the same order.
                        return WriteNamed(
                            root / "Sound", k_EffectNames, &Effect,
                            [](Stereo buffer) { return Normalised(std::move(buffer), k_EffectPeak); }, 0.4f);
                    } });
    jobs.push_back({ "ambience", [](const std::filesystem::path& root) {
                        return WriteNamed(
                            root / "Ambience", k_AmbienceNames, &Ambience,
                            [](Stereo buffer) { return AtLoudness(std::move(buffer), k_AmbienceRms, k_AmbiencePeak); },
                            0.3f);
                    } });
    return jobs;
}

}

// Takes the assets folder as its one argument. Returns 0 when every job succeeded, 1 when at least
// one failed and 2 for wrong usage.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvor-synth ASSETS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code error;
    // The error code is not looked at here; a folder that could not be made shows up later as a
    // failed job.
    for (const char* folder : { "Music", "Sound", "Ambience" })
        std::filesystem::create_directories(root / folder, error);
    const std::vector<Job> jobs = Jobs();
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> bFailed { false };
    std::mutex output;
    // The hardware count may be 0 when it is unknown, so the clamp gives at least one worker, and
    // four at most.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i)
        threads.emplace_back([&] {
            // The atomic increment hands each index to a single worker. A worker stops when its
            // index is past the end, and a failed job does not stop the others.
            for (std::size_t job = next++; job < jobs.size(); job = next++) {
                if (!jobs[job].run(root)) {
                    bFailed = true;
                    // Keeps the failure messages of different workers from being printed at the
                    // same time.
                    std::lock_guard lock(output);
                    std::fprintf(stderr, "kelvor-synth: %s failed\n", jobs[job].name.c_str());
                }
            }
        });
    // The workers use local variables of main by reference, so they must finish before it returns
    // and before the failure flag is read.
    for (std::thread& thread : threads)
        thread.join();
    return bFailed ? 1 : 0;
}
