#pragma once

#include "game/ILoadLevelSplashScreen.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::scene {
class SceneLoad;
class SceneObject;
}
namespace platform::ui {
class Image;
class Text;
}

namespace shell {

// The one loading screen of the app: it runs a sequence of numbered load steps (scene loads and
// steps other code reports), shows their summed progress on a bar and as a percentage, holds the
// loaded scenes until a minimum time has passed or until activation is triggered, and ends the
// sequence when every step is complete. A scene load that fails ends the sequence at once and is
// announced through OnLoadFailed. The first instance survives scene loads; destroying it, as the
// app quits, shuts the rules library down.
class LoadLevelSplashScreen : public game::ILoadLevelSplashScreen
{
public:
    using SequenceHandlerDelegate = std::function<void(int)>;

    struct LoadInfo
    {
        float loadAmount { 0 };
        bool bLoadComplete { false };
        // A scene load runs for the step: a second one for the same step is refused.
        bool bLoadRequested { false };
        SequenceHandlerDelegate m_callback;
    };

    static LoadLevelSplashScreen* Instance();

    bool BeginLoadingSequence(int numberOfLoads, bool bSupressLoadingScreen, float minimumLoadTime,
                              bool bManualSceneActivation);
    // False when no sequence runs, or the step is complete or already has its load.
    bool LoadLevelAsync(std::string_view levelName, int sequenceIndex, bool bAdditive,
                        SequenceHandlerDelegate callBack);
    bool SetProgressDisplay(float loadAmount, int32_t sequenceIndex) override;
    bool MarkLoadComplete(int32_t sequenceIndex) override;
    void TriggerSceneActivation() { m_bManualSceneActivation = false; }
    bool IsLoadSequenceComplete() const { return m_bLoadSequenceComplete; }
    unsigned GetNumLoadSequencesCompleted() const { return m_numLoadSequencesComplete; }
    bool IsMinimumLoadTimeReached() const { return m_bMinimumLoadTimeReached; }
    bool IsManualSceneActivation() const { return m_bManualSceneActivation; }
    void ResetProgressDisplay();

    // The scene whose load failed; the sequence has ended when it is raised.
    platform::ui::Event<std::string> OnLoadFailed;

    platform::scene::Handle<platform::scene::SceneObject> m_loadingScreenCanvasNode;
    platform::scene::Handle<platform::ui::Image> m_loadProgressBar;
    platform::scene::Handle<platform::ui::Text> m_loadPercentageText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool IsValidStep(int sequenceIndex) const;
    void ShowPanel(bool bShown);
    void FailSequence(const std::string& sceneName);
    platform::scene::Routine WatchLoad(std::shared_ptr<platform::scene::SceneLoad> load, int sequenceIndex);
    platform::scene::Routine MinimumTime(float minimumLoadTime);

    int m_loadSequenceTotal { 0 };
    float m_loadSequenceMultiplier { 0 };
    std::vector<LoadInfo> m_loadingSequenceInfo;
    unsigned m_numLoadSequencesComplete { 0 };
    bool m_bMinimumLoadTimeReached { false };
    bool m_bManualSceneActivation { false };
    bool m_bSurvivor { false };
    // Grows with each sequence, so a routine of an ended sequence recognises it is stale.
    unsigned m_sequenceNumber { 0 };
};

}
