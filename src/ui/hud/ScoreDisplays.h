#pragma once
// The HUD's numbers: the row of coin slots with the marker of the level's minimum, the rage bonus
// counter, the neighbour's rage valve (it coughs when the rage runs high and bursts when a bonus is
// scored), and the coin captions of level buttons and the loading screen.

#include "ui/framework/PanelHandlerBase.h"
#include "ui/hud/ProgressBarHandler.h"

#include "flow/LevelAudioSet.h"

#include "engine/anim/Clip.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIRect.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class GameScore;
}

namespace Brakk::Game::UI {

class CoinPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("coinSlotPrefab", &CoinPanel::coinSlotPrefab);
        f.Field("markerTransform", &CoinPanel::markerTransform);
        f.Field("enableFlag", &CoinPanel::enableFlag);
        f.Field("flag", &CoinPanel::flag);
    }

    int CoinCount() const { return _coinCount; }
    void SetCoinCount(int count);
    int SlotCount() const { return static_cast<int>(GetSlots().size()); }
    // The coin toggles among the active children, in child order.
    std::vector<Engine::UI::Toggle*> GetSlots() const;
    int MarkerSlotIndex() const { return _markerSlotIndex; }
    // 0 hides the marker; below the slot count it stands after that many slots.
    void SetMarkerSlotIndex(int index);
    void SetSlotCount(int count);
    void Reset();
    void RefreshSlots();

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    std::string coinSlotPrefab;  // template path
    Engine::Handle<Engine::UI::UIRect> markerTransform;
    bool enableFlag = false;
    Engine::Handle<Engine::Node> flag;
    int _coinCount = 0;
    int _markerSlotIndex = 0;
};

class RageBonusPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("bonusCountLabel", &RageBonusPanel::bonusCountLabel);
    }
    void SetBonusCount(int count);

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<Engine::UI::Text> bonusCountLabel;
};

enum class ValveMode : int { Default = 0, Cough = 1, Explode = 2 };

class RageValveHandler : public Engine::Component {
  public:
    static constexpr std::string_view RefreshScoreMethodName = "RefreshScoreInternal";
    static constexpr float RefreshScoreInterval = 0.25f;  // seconds of game time

    template <class F>
    static void Reflect(F& f) {
        f.Field("rageBar", &RageValveHandler::rageBar);
        f.Field("defaultVisuals", &RageValveHandler::defaultVisuals);
        f.Field("coughVisuals", &RageValveHandler::coughVisuals);
        f.Field("explodeVisuals", &RageValveHandler::explodeVisuals);
        f.Field("coughThreshold", &RageValveHandler::coughThreshold);
        f.Field("audioClips", &RageValveHandler::audioClips);
    }

    void SetValveVisuals(ValveMode mode);
    ValveMode CurrentMode() const { return mMode; }
    // Subscribes to the level's score once, or only unsubscribes with `clear`.
    void SetGameScoreCallbacks(bool clear);
    void RefreshScoreInternal();
    void HandleScoreChanged(GameScore* score);
    void HandleAnimEvent(const Engine::ClipEvent& evt);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    static GameScore* LevelScore();

    Engine::Handle<ProgressBarHandler> rageBar;
    Engine::Handle<Engine::Node> defaultVisuals;
    Engine::Handle<Engine::Node> coughVisuals;
    Engine::Handle<Engine::Node> explodeVisuals;
    float coughThreshold = 0.7f;
    std::vector<GameAudioClip> audioClips;
    std::map<std::string, GameAudioClip> audioClipDict;
    float prevRage = 0;
    int prevBonusCount = 0;
    ValveMode mMode = ValveMode::Default;
};

class ScoreCaptionHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("requiredLabel", &ScoreCaptionHandler::requiredLabel);
        f.Field("scoreLabel", &ScoreCaptionHandler::scoreLabel);
        f.Field("bonusImage", &ScoreCaptionHandler::bonusImage);
    }

    float CanvasAlpha() const;
    void SetCanvasAlpha(float alpha);
    void SetShowBonusImage(bool show);
    void SetCoinCounts(int achieved, int total) { SetCoinCounts(-1, achieved, total); }
    // A required count below 0 hides its label.
    void SetCoinCounts(int required, int achieved, int total);

  private:
    Engine::Handle<Engine::UI::Text> requiredLabel;
    Engine::Handle<Engine::UI::Text> scoreLabel;
    Engine::Handle<Engine::UI::Image> bonusImage;
};

class CoinCountDisplay : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("counterLabel", &CoinCountDisplay::counterLabel);
    }
    // Writes "total/coins".
    void SetCounter(int totalCoins, int coins);

  protected:
    // Only finds the label: the panel's own creation step does not run.
    void OnCreated() override;

  private:
    Engine::Handle<Engine::UI::Text> counterLabel;
};

// Keeps a progress bar over a scene object, each frame, through the main camera.
class ProgressBarPositioner : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("targetCamera", &ProgressBarPositioner::_targetCamera);
        f.Field("targetTransform", &ProgressBarPositioner::_targetTransform);
        f.Field("targetCanvas", &ProgressBarPositioner::_targetCanvas);
        f.Field("progressBarTransform", &ProgressBarPositioner::_progressBarTransform);
    }
    void Initialize(Engine::Camera* camera, Engine::UI::UIRect* canvasRect);
    void SetTarget(Engine::Node* target) { _targetTransform = target ? target->GetHandle() : nullptr; }
    void SetProgressBarTransform(Engine::UI::UIRect* rect);

  protected:
    void OnCreated() override;
    void OnFrame() override;

  private:
    Engine::Handle<Engine::Camera> _targetCamera;
    Engine::Handle<Engine::Node> _targetTransform;
    Engine::Handle<Engine::UI::UIRect> _targetCanvas;
    Engine::Handle<Engine::UI::UIRect> _progressBarTransform;
    Engine::Handle<Engine::UI::UIRect> cachedTrans;
};

}  // namespace Brakk::Game::UI
