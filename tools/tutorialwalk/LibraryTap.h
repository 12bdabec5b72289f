#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tutorialwalk {

// Stands between the front end and the rules library it loads: every entry point goes through to
// the library unchanged, and the tap keeps what a walk checks of the traffic afterwards: the
// opponent's scripted choices the library reported, in the order of its event batches, and how
// which of the player's selections reached it. One tap at a time; it binds the front end back to the
// library file itself when it goes.
class LibraryTap
{
public:
    // An option by its selection hint and id.
    struct Choice
    {
        uint16_t m_Hint { 0 };
        uint16_t m_ID { 0 };
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    using OpponentReport = Choice;

    explicit LibraryTap(std::filesystem::path library);
    ~LibraryTap();
    LibraryTap(const LibraryTap&) = delete;
    LibraryTap& operator=(const LibraryTap&) = delete;

    // False when the library or one of its entry points could not be found; nothing is tapped then.
    bool IsInstalled() const { return m_bInstalled; }
    const std::vector<OpponentReport>& OpponentReports() const { return m_OpponentReports; }
    // The options of SelectGameOption and SelectGameOptionWithData calls so far (none for an index
    // outside the list).
    const std::vector<Choice>& Selections() const { return m_Selections; }

private:
    static int32_t UpdateGame(void* events, int32_t maxBytes);
    static void SelectGameOption(int32_t optionIndex);
    static void SelectGameOptionWithData(int32_t optionIndex, uint32_t selectionData);
    void Record(int32_t optionIndex);
    void ReadBatch(const void* events, int32_t maxBytes, int32_t count);

    static LibraryTap* s_Instance;

    std::filesystem::path m_Library;
    bool m_bInstalled { false };
    std::vector<OpponentReport> m_OpponentReports;
    std::vector<Choice> m_Selections;
};

}
