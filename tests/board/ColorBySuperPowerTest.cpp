/*
 * Checks that Colorize gives the listed images, texts, buttons, toggles, sprites and chat colours
 * one of two variants: false picks the first of each pair, true the second. The fixture builds one
 * panel under the test canvas and fills the component's lists, with a destroyed image and a null
 * button among the targets. The tests then call Colorize and read the widgets back, one by one or
 * as a snapshot of strings.
 */
#include "BoardFixture.h"

#include "board/ColorBySuperPower.h"

namespace board::testing {
namespace {

using platform::ui::Color;
using platform::ui::ColorBlock;

class RecordingChat : public ChatPanelColors
{
public:
    void ResetColorStrings() override
    {
        // Copies the colours as they stand at the moment of the call, so a reset made before the
        // new colours were set would show up as old values in rebuiltFrom.
        ++resets;
        rebuiltFrom = { m_localChatColor, m_otherChatColor1, m_otherChatColor2 };
    }
    int resets { 0 };
    std::vector<Color> rebuiltFrom;
};

constexpr Color k_Red { 0.8f, 0.1f, 0.1f, 1 };
constexpr Color k_Blue { 0.1f, 0.2f, 0.8f, 1 };
constexpr Color k_Gold { 0.9f, 0.7f, 0.1f, 1 };
constexpr Color k_Grey { 0.5f, 0.5f, 0.5f, 1 };

// Highlighted differs from normal in its alpha, so a test can tell that the whole block was copied
// and not just its normal colour.
ColorBlock BlockOf(Color normal)
{
    ColorBlock block;
    block.normal = normal;
    block.highlighted = normal.WithAlpha(0.9f);
    return block;
}

class ColorBySuperPowerTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it provides canvasObject, the parent of the panel.
        BoardFixture::SetUp();
        SceneObject* root = canvasObject->CreateChild("Panel");
        colorizer = root->AddComponent<ColorBySuperPower>();
        frame = AddImage(root, "Frame", { 0, 0, 10, 10 });
        shared = AddImage(root, "Shared", { 0, 0, 10, 10 });
        title = root->CreateChild("Title")->AddComponent<platform::ui::Text>();
        button = root->CreateChild("Button")->AddComponent<platform::ui::Button>();
        toggle = root->CreateChild("Toggle")->AddComponent<platform::ui::Toggle>();
        chat = root->CreateChild("Chat")->AddComponent<RecordingChat>();
        ussrSprite = platform::ui::Sprite::Whole(std::make_shared<platform::ui::Bitmap>(2, 2, k_Red), "ussr");
        usaSprite = platform::ui::Sprite::Whole(std::make_shared<platform::ui::Bitmap>(2, 2, k_Blue), "usa");

        // The handle outlives its image. It stands in the middle of the first entry's list, so
        // Colorize must pass over it and still reach the title of the same entry.
        platform::scene::Handle<platform::ui::Image> gone = AddImage(root, "Gone", { 0, 0, 1, 1 });
        gone->GetObject()->DestroyImmediate();
        colorizer->m_RecolorImageTextEntries = {
            { k_Red, k_Blue, { frame, gone, shared }, { title } },
            // Listed again: the later entry wins.
            { k_Gold, k_Grey, { shared }, {} },
        };
        // The null button plays the same part here: the toggle in the same entry must still get
        // its block.
        colorizer->m_RecolorButtonEntries = { { BlockOf(k_Red), BlockOf(k_Blue), { button, nullptr }, { toggle } } };
        colorizer->m_ImageReplacementEntries = { { ussrSprite, usaSprite, { frame } } };
        // The order is local and other colour for false, then local and other for true: false
        // gives red and gold, true gives blue and grey. The one "other" colour goes to both
        // m_otherChatColor fields.
        colorizer->m_chatReplacement = { k_Red, k_Gold, k_Blue, k_Grey, chat };
    }

    // Everything the component may touch, as one comparable picture.
    std::vector<std::string> Snapshot() const
    {
        // The button is sampled by its normal colour and the toggle by its highlighted one, so two
        // states of the block are covered. The sprite is told apart by name.
        return { frame->GetColor().ToHex(),
                 shared->GetColor().ToHex(),
                 title->GetColor().ToHex(),
                 button->GetColors().normal.ToHex(),
                 toggle->GetColors().highlighted.ToHex(),
                 frame->GetSprite().name,
                 chat->m_localChatColor.ToHex(),
                 chat->m_otherChatColor1.ToHex(),
                 chat->m_otherChatColor2.ToHex() };
    }

    ColorBySuperPower* colorizer { nullptr };
    platform::ui::Image* frame { nullptr };
    platform::ui::Image* shared { nullptr };
    platform::ui::Text* title { nullptr };
    platform::ui::Button* button { nullptr };
    platform::ui::Toggle* toggle { nullptr };
    RecordingChat* chat { nullptr };
    platform::ui::Sprite ussrSprite;
    platform::ui::Sprite usaSprite;
};

TEST_F(ColorBySuperPowerTest, EachSideGetsItsVariantOfEveryListedKind)
{
    colorizer->Colorize(false);
    EXPECT_EQ(frame->GetColor(), k_Red);
    EXPECT_EQ(shared->GetColor(), k_Gold);
    EXPECT_EQ(title->GetColor(), k_Red);
    EXPECT_EQ(button->GetColors().normal, k_Red);
    EXPECT_EQ(toggle->GetColors().normal, k_Red);
    EXPECT_EQ(frame->GetSprite(), ussrSprite);
    EXPECT_EQ(chat->m_localChatColor, k_Red);
    EXPECT_EQ(chat->m_otherChatColor1, k_Gold);
    EXPECT_EQ(chat->m_otherChatColor2, k_Gold);

    // Runs on the already coloured panel with nothing restored in between, so each value must be
    // replaced outright.
    colorizer->Colorize(true);
    EXPECT_EQ(frame->GetColor(), k_Blue);
    EXPECT_EQ(shared->GetColor(), k_Grey);
    EXPECT_EQ(title->GetColor(), k_Blue);
    EXPECT_EQ(button->GetColors().normal, k_Blue);
    EXPECT_EQ(toggle->GetColors().highlighted, k_Blue.WithAlpha(0.9f));
    EXPECT_EQ(frame->GetSprite(), usaSprite);
    EXPECT_EQ(chat->m_localChatColor, k_Blue);
    EXPECT_EQ(chat->m_otherChatColor1, k_Grey);
    EXPECT_EQ(chat->m_otherChatColor2, k_Grey);
    // The markup is rebuilt from the colours just set, once per call.
    EXPECT_EQ(chat->resets, 2);
    EXPECT_EQ(chat->rebuiltFrom, (std::vector<Color> { k_Blue, k_Grey, k_Grey }));
}

TEST_F(ColorBySuperPowerTest, SwitchingSidesLeavesNoTrace)
{
    colorizer->Colorize(false);
    const std::vector<std::string> once = Snapshot();
    colorizer->Colorize(true);
    // Without this check a Colorize that did nothing would pass the test as well.
    EXPECT_NE(Snapshot(), once);
    colorizer->Colorize(false);
    EXPECT_EQ(Snapshot(), once);
}

TEST_F(ColorBySuperPowerTest, EmptyListsAndNoChatChangeNothing)
{
    colorizer->m_RecolorImageTextEntries.clear();
    colorizer->m_RecolorButtonEntries.clear();
    colorizer->m_ImageReplacementEntries.clear();
    // Empties only the entry's handle; the fixture's chat pointer still reaches the panel, so its
    // reset count can be read below.
    colorizer->m_chatReplacement.chat.Reset();
    const std::vector<std::string> before = Snapshot();
    colorizer->Colorize(true);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(chat->resets, 0);
}

}
}
