#pragma once

#include "board/Country.h"
#include "board/CountryWidgetBuilder.h"
#include "board/IBoardController.h"
#include "platform/scene/FrameLoop.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <optional>
#include <string>
#include <vector>

namespace board::testing {

using engine::records::SelectionHint;
using platform::scene::SceneObject;
using platform::scene::Vector2;
using platform::scene::Vector3;

// The controller as the map widgets see it: the options offered per instance id, the popup state,
// and a record of what the widgets asked for.
class FakeBoardController : public platform::scene::Component, public IBoardController
{
public:
    std::vector<SelectionHint> GetSelectionHints(int32_t instanceID) const override
    {
        std::vector<SelectionHint> hints;
        for (const auto& [id, hint] : offered)
            if (id == instanceID)
                hints.push_back(hint);
        return hints;
    }
    bool IsDecisionPopupBlocked() const override { return bBlocked; }
    void OpenCountryDecision(ECountryDecision decision, int32_t countryID) override
    {
        opened.emplace_back(decision, countryID);
    }
    void AdvanceTutorial() override { ++tutorialSteps; }
    void SelectOptionByInstanceID(int32_t instanceID) override { selected.push_back(instanceID); }
    std::optional<int32_t> GetPhasingPlayer() const override { return phasingPlayer; }

    std::vector<std::pair<int32_t, SelectionHint>> offered;
    bool bBlocked { false };
    std::optional<int32_t> phasingPlayer;
    std::vector<std::pair<ECountryDecision, int32_t>> opened;
    std::vector<int32_t> selected;
    int tutorialSteps { 0 };
};

// The map scene's folders under a canvas named "MapCanvas" (800 x 600 on an 800 x 600 screen),
// the country table built, and a fake controller at "/KelvorDrovik".
class BoardFixture : public platform::ui::testing::UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvasObject->SetName("MapCanvas");
        Country::CreateDefinitions();
        map = AddFolder(*canvasObject, "Map");
        SceneObject* gameMap = AddFolder(*map, "GameMap");
        widgets = AddFolder(*gameMap, "CountryWidgets");
        controller = scene.CreateRoot("KelvorDrovik")->AddComponent<FakeBoardController>();
    }

    static SceneObject* AddFolder(SceneObject& parent, const std::string& name)
    {
        SceneObject* folder = parent.CreateChild(name);
        folder->AddComponent<platform::ui::RectTransform>()->Stretch();
        return folder;
    }

    SceneObject* RegionFolder(const std::string& name)
    {
        if (SceneObject* found = widgets->Find(name))
            return found;
        return AddFolder(*widgets, name);
    }

    // The widget of a country under its region's folder, before binding.
    Country* AddCountry(ECountry id, Vector2 position = {})
    {
        const std::string path = Country::GetPathName(static_cast<int32_t>(id), true);
        const std::string folder = path.substr(std::string(Country::k_WidgetRoot).size(),
                                               path.rfind('/') - std::string(Country::k_WidgetRoot).size());
        return CountryWidgetBuilder::BuildCountryWidget(*RegionFolder(folder), static_cast<int32_t>(id), position);
    }

    // Screen point of a widget's centre.
    static Vector2 CentreOf(const SceneObject& object) { return object.GetWorldPosition().XY(); }

    void Frames(int count, double seconds = 0.125)
    {
        for (int i = 0; i < count; ++i) {
            Layout();
            loop.Step(seconds);
        }
    }

    SceneObject* map { nullptr };
    SceneObject* widgets { nullptr };
    FakeBoardController* controller { nullptr };
    platform::scene::FrameLoop loop { world };
};

}
