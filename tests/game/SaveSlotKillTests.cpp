// A save slot under kills: a child process writes a save and is killed after a planned number of
// file steps (writes, syncs, renames, removals), then the slot is read. Every trial must leave the
// previous save or the new one, both files whole and of the same save. The file steps go through
// this program's own definitions of the C calls, which count them and kill the child at the planned
// one; writes are cut into short pieces so a kill also lands inside a file. A killed process keeps
// what reached the page cache, so the layer skips the syncs' disk work but counts them.
#include "game/SaveSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct FaultPlan
{
    bool bArmed { false };
    // Steps taken since arming; the process dies when it reaches killAt.
    long steps { 0 };
    long killAt { -1 };
    std::size_t piece { 1 };
};

FaultPlan g_Plan;

void Step()
{
    if (g_Plan.bArmed && g_Plan.steps++ == g_Plan.killAt)
        std::raise(SIGKILL);
}

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    if (g_Plan.bArmed) {
        Step();
        size = std::min(size, g_Plan.piece);
    }
    return next(fd, data, size);
}

extern "C" int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    if (!g_Plan.bArmed)
        return next(fd);
    Step();
    return 0;
}

extern "C" int rename(const char* from, const char* to)
{
    static const auto next = Next<int (*)(const char*, const char*)>("rename");
    Step();
    return next(from, to);
}

extern "C" int unlink(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("unlink");
    Step();
    return next(path);
}

extern "C" int remove(const char* path)
{
    static const auto next = Next<int (*)(const char*)>("remove");
    Step();
    return next(path);
}

namespace {

using game::SaveSlot;

// Save number n: its header's round number is n and its world file starts with n, so a header and
// a world file of different saves are told apart even when their sizes agree.
engine::records::ShortSaveStruct Summary(int32_t n)
{
    engine::records::ShortSaveStruct summary;
    summary.player1Name = "Ana";
    summary.player2Name = "Boris";
    summary.roundNumber = n;
    return summary;
}

std::vector<std::byte> World(int32_t n)
{
    // Most saves share one size, as a game's saves often do; every fourth has its own.
    const std::size_t size = n % 4 == 0 ? 900 + static_cast<std::size_t>(n) % 700 : 1400;
    std::vector<std::byte> world(size);
    std::memcpy(world.data(), &n, sizeof n);
    for (std::size_t i = sizeof n; i < size; ++i)
        world[i] = static_cast<std::byte>((i * 31 + static_cast<std::size_t>(n) * 7) & 0xFF);
    return world;
}

// The save the slot holds whole, or -1 when it reads as damaged or holds a mixed pair.
int32_t WholeSave()
{
    const auto saved = SaveSlot::Read(SaveSlot::Current());
    if (!saved || saved->worldData.size() < sizeof(int32_t))
        return -1;
    int32_t world = 0;
    std::memcpy(&world, saved->worldData.data(), sizeof world);
    if (saved->header.roundNumber != world || saved->worldData != World(world))
        return -1;
    return world;
}

// The steps of one whole save, counted without a kill in a slot of the scratch folder; the slot
// of the trials is named again afterwards.
long StepsOfASave(const std::filesystem::path& scratch, const std::filesystem::path& folder, int32_t n,
                  std::size_t piece)
{
    std::filesystem::create_directories(scratch);
    EXPECT_TRUE(SaveSlot::Name(scratch, 9));
    g_Plan = { .bArmed = true, .steps = 0, .killAt = -1, .piece = piece };
    EXPECT_TRUE(SaveSlot::Write(World(n), Summary(n)));
    const long steps = g_Plan.steps;
    g_Plan = {};
    std::filesystem::remove_all(scratch);
    EXPECT_TRUE(SaveSlot::Name(folder, 1));
    return steps;
}

}

TEST(SaveSlotKillTest, EveryKillLeavesThePreviousSaveOrTheNewOneWhole)
{
    const auto root = std::filesystem::temp_directory_path() / ("kelvor_save_kills_" + std::to_string(::getpid()));
    const auto folder = root / "slot";
    const auto scratch = root / "scratch";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(SaveSlot::Name(folder, 1));
    ASSERT_TRUE(SaveSlot::Write(World(1), Summary(1)));

    std::mt19937 random(18);
    constexpr int k_Trials = 1000;
    int keptPrevious = 0;
    int keptNew = 0;
    int finished = 0;
    int32_t current = 1;
    for (int trial = 0; trial < k_Trials; ++trial) {
        const int32_t next = trial + 2;
        const std::size_t piece = 1 + random() % 200;
        const long steps = StepsOfASave(scratch, folder, next, piece);
        ASSERT_GT(steps, 0);
        const long killAt = static_cast<long>(random() % static_cast<unsigned long>(steps + 1));

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_Plan = { .bArmed = true, .steps = 0, .killAt = killAt, .piece = piece };
            const bool bSaved = SaveSlot::Write(World(next), Summary(next));
            g_Plan = {};
            ::_exit(bSaved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool bKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(bKilled || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "trial " << trial;
        finished += bKilled ? 0 : 1;

        const int32_t left = WholeSave();
        ASSERT_TRUE(left == current || left == next)
            << "trial " << trial << ": killed at step " << killAt << " of " << steps << ", the slot holds " << left
            << " instead of " << current << " or " << next;
        if (!bKilled) {
            ASSERT_EQ(left, next) << "trial " << trial << ": a save that ran to its end was lost";
        }
        (left == next ? keptNew : keptPrevious) += 1;
        current = left;
    }
    std::printf("save-kill trials: %d, previous save left whole %d, new save left whole %d (%d not killed), "
                "damaged or mixed 0\n",
                k_Trials, keptPrevious, keptNew, finished);
    EXPECT_EQ(keptPrevious + keptNew, k_Trials);
    EXPECT_GT(keptPrevious, 0);
    EXPECT_GT(keptNew, finished);
    SaveSlot::Release();
    std::filesystem::remove_all(root);
}
