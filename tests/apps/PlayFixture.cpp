// The headless runner on a small set of scenes of the tests' own, so that the runner can be
// tested before (and apart from) the game's scenes:
//   "Title"    a gate that opens after 3 s: a label and a start button that loads "Lobby";
//              a disabled button and a quit button
//   "Lobby"    a welcome label
//   "Controls" one widget of each kind, wired to the device, the clock, the settings, the
//              input, the random source, the adverts and the game server
//   "Switches" buttons that change what the device and the engine show in the dump (resolution,
//              quality, time scale, a banner, keep-awake) and a count of back-key presses
//   "Level"    a floor, a crate with a collider, an agent, an agent with a collider, a hidden collider and a camera tagged
//              MainCamera, with a label that shows the camera's Euler angles
//   "Sounds"   a radio playing a loop from the start and a horn under it that sounds once per tap
//              of its button
// Usage: kestrune_play_fixture [--first-scene NAME] [--cannot-start REASON] PLAY-OPTIONS...
// (--cannot-start: content that, once registered, says why the game cannot start.)

#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/kestrune/GameContent.h"
#include "apps/kestrune/PlayRunner.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/Camera.h"
#include "platform/clock/Clock.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Colliders.h"
#include "platform/random/Random.h"
#include "platform/settings/Settings.h"
#include "platform/text/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/Texture.h"
#include "platform/ui/Toggle.h"

using platform::Engine;
using platform::GameObject;
using platform::Label;

namespace {

// Writes what read() says into the label on its object, every frame.
class Readout : public platform::Component {
public:
    explicit Readout(std::function<std::string(Engine&)> read) : m_read(std::move(read)) {}
    void Awake() override { Update(); }
    void Update() override { GetGameObject().GetComponent<Label>()->SetText(m_read(GetEngine())); }

private:
    std::function<std::string(Engine&)> m_read;
};

// Shows its children once the scene has run for 3 seconds.
class StartGate : public platform::Component {
public:
    void Update() override {
        if (GetEngine().GetTime().TimeSinceSceneLoad() < 3.0f) return;
        for (platform::Transform* child : GetTransform().Children()) child->GetGameObject().SetActive(true);
    }
};

// Says whether the rewarded video asked for (by its object's button) came.
class AdReadout : public platform::Component {
public:
    void Awake() override {
        platform::RewardBasedVideoAd& video = GetEngine().GetMobileAds().RewardedVideo();
        Label& label = *GetGameObject().GetComponent<Label>();
        m_loaded = video.OnAdLoaded.Subscribe([&label] { label.SetText("loaded"); });
        m_failed = video.OnAdFailedToLoad.Subscribe([&label](const std::string&) { label.SetText("no fill"); });
        GetGameObject().GetComponent<platform::Button>()->SetOnClick([&video, this](GameObject&) {
            video.LoadAd(GetEngine().GetSettings().Get("ads.rewarded_unit"));
        });
    }

private:
    platform::AdSubscription m_loaded;
    platform::AdSubscription m_failed;
};

// The scene's advert banner: made and loaded on Show (it appears once loaded), hidden on Hide.
class BannerHolder : public platform::Component {
public:
    void Show() {
        platform::Engine& engine = GetEngine();
        m_banner = engine.GetMobileAds().CreateBanner(engine.GetSettings().Get("ads.banner_unit"),
                                                      platform::AdSize::SmartBanner, platform::AdPosition::Bottom);
        m_banner->LoadAd();
    }
    void Hide() {
        if (m_banner) m_banner->Hide();
    }

private:
    std::unique_ptr<platform::BannerView> m_banner;
};

// Counts the frames that see the back key pressed.
class BackCounter : public platform::Component {
public:
    void Update() override {
        if (GetEngine().GetInput().GetKeyDown(platform::Key::Back)) ++m_presses;
        GetGameObject().GetComponent<Label>()->SetText(std::to_string(m_presses));
    }

private:
    int m_presses = 0;
};

// Asks the game server (server.url + "ping") on a tap and shows the reply or the error.
class Fetcher : public platform::Component {
public:
    void Awake() override {
        GetGameObject().GetComponent<platform::Button>()->SetOnClick([this](GameObject&) {
            StartTask(Fetch(GetEngine().GetHttp().Get(GetEngine().GetSettings().Get("server.url") + "ping")));
        });
    }

private:
    platform::Task Fetch(std::shared_ptr<const platform::HttpRequest> request) {
        co_await platform::WaitFor(request);
        GetGameObject().GetComponent<Label>()->SetText(request->Error() ? "error " + *request->Error() : request->Text());
    }
};

Label& AddLabel(Engine& engine, const std::string& name, GameObject& parent, const std::string& text = "") {
    Label& label = engine.CreateObject(name, &parent.GetTransform()).AddComponent<Label>();
    label.SetText(text);
    return label;
}

platform::Button& AddButton(Engine& engine, const std::string& name, GameObject& parent, const std::string& sprite) {
    auto& button = engine.CreateObject(name, &parent.GetTransform()).AddComponent<platform::Button>();
    button.SetNormalSprite(sprite);
    return button;
}

void AddReadout(Engine& engine, const std::string& name, GameObject& parent, std::function<std::string(Engine&)> read) {
    AddLabel(engine, name, parent).GetGameObject().AddComponent<Readout>(std::move(read));
}

void BuildTitle(Engine& engine) {
    GameObject& root = engine.CreateObject("UI Root");
    GameObject& gate = engine.CreateObject("m_objGate", &root.GetTransform());
    gate.AddComponent<StartGate>();
    AddLabel(engine, "m_lbTouchtoStart", gate, "TOUCH TO START").GetGameObject().SetActive(false);
    platform::Button& start = AddButton(engine, "btn_Start", gate, "btn_start");
    start.SetOnClick([&engine](GameObject&) { engine.LoadScene(platform::SceneName{"Lobby"}); });
    start.GetGameObject().SetActive(false);
    AddButton(engine, "btn_Locked", root, "btn_locked").SetEnabled(false);
    AddButton(engine, "btn_Quit", root, "btn_quit").SetOnClick([&engine](GameObject&) { engine.GetDevice().Quit(); });
}

void BuildLobby(Engine& engine) { AddLabel(engine, "m_lbWelcome", engine.CreateObject("UI Root"), "WELCOME"); }

std::string DeviceText(Engine& engine) {
    const platform::Device& device = engine.GetDevice();
    return std::to_string(device.SystemLanguage()) + " " + device.UniqueIdentifier() + " " +
           std::to_string(device.Screen().width) + "x" + std::to_string(device.Screen().height) + " " +
           std::string(platform::DevicePlatformName(device.Platform()));
}

std::string InputText(Engine& engine) {
    const platform::Input& input = engine.GetInput();
    const platform::Vector2 stick = input.GetAxis("Joystick");
    return platform::JsonNumber(stick.x) + "," + platform::JsonNumber(stick.y) +
           (input.GetButton("Jump") ? " jump" : "") + (input.GetButtonDown("Melee") ? " melee" : "");
}

void BuildControls(Engine& engine) {
    GameObject& root = engine.CreateObject("UI Root");
    AddReadout(engine, "m_lbDevice", root, DeviceText);
    AddReadout(engine, "m_lbClock", root, [](Engine& e) { return e.GetClock().Now().Format("yyyy-MM-dd HH:mm:ss"); });
    AddReadout(engine, "m_lbSettings", root,
               [](Engine& e) { return e.GetSettings().Get("server.url") + " " + e.GetSettings().Get("save.dir"); });
    AddReadout(engine, "m_lbInput", root, InputText);
    AddLabel(engine, "m_lbRandom", root, std::to_string(engine.GetRandom().Range(0, 1000000)));
    GameObject& ads = AddLabel(engine, "btn_Video", root, "waiting").GetGameObject();
    ads.AddComponent<platform::Button>().SetNormalSprite("btn_video");
    ads.AddComponent<AdReadout>();
    GameObject& fetch = AddLabel(engine, "btn_Fetch", root, "waiting").GetGameObject();
    fetch.AddComponent<platform::Button>().SetNormalSprite("btn_fetch");
    fetch.AddComponent<Fetcher>();

    auto& sound = engine.CreateObject("m_tgSound", &root.GetTransform()).AddComponent<platform::Toggle>();
    sound.SetValue(true, false);
    auto& fill = engine.CreateObject("m_sprVolume", &root.GetTransform()).AddComponent<platform::Sprite>();
    fill.SetSpriteName("bar_volume");
    fill.SetFillAmount(0.5f);
    auto& volume = engine.CreateObject("m_sldVolume", &root.GetTransform()).AddComponent<platform::Slider>();
    volume.SetValue(0.5f, false);
    volume.SetOnChange([&fill, &volume](GameObject&) { fill.SetFillAmount(volume.GetValue()); });
    auto& picture = engine.CreateObject("m_texLoading_0", &root.GetTransform()).AddComponent<platform::Texture>();
    picture.SetTextureName("Loading_0");
    picture.SetAlpha(0.25f);

    GameObject& entry = engine.CreateObject("m_ipName", &root.GetTransform());
    auto& input = entry.AddComponent<platform::TextInput>();
    input.SetLabel(&AddLabel(engine, "m_lbName", entry));
    Label& greeting = AddLabel(engine, "m_lbGreeting", root);
    input.SetOnSubmit([&greeting, &input](GameObject&) { greeting.SetText("Hello, [FFCE21]" + input.GetValue() + "[-]"); });
}

void AddSwitch(Engine& engine, const std::string& name, GameObject& parent, std::function<void()> change) {
    AddButton(engine, name, parent, name).SetOnClick([change = std::move(change)](GameObject&) { change(); });
}

void BuildSwitches(Engine& engine) {
    GameObject& root = engine.CreateObject("UI Root");
    platform::Device& device = engine.GetDevice();
    AddSwitch(engine, "btn_Resolution", root, [&device] { device.SetResolution(1280, 720, true); });
    AddSwitch(engine, "btn_Quality", root, [&device] { device.SetQualityLevel(3); });
    AddSwitch(engine, "btn_SlowMotion", root, [&engine] { engine.GetTime().SetTimeScale(0.25f); });
    AddSwitch(engine, "btn_KeepAwake", root, [&device] { device.SetNeverSleep(true); });
    BannerHolder& banner = root.AddComponent<BannerHolder>();
    AddSwitch(engine, "btn_Banner", root, [&banner] { banner.Show(); });
    AddSwitch(engine, "btn_HideBanner", root, [&banner] { banner.Hide(); });
    AddLabel(engine, "m_lbBack", root, "0").GetGameObject().AddComponent<BackCounter>();
}

GameObject& AddObject(Engine& engine, const std::string& name, platform::Vector3 position) {
    GameObject& object = engine.CreateObject(name);
    object.GetTransform().SetPosition(position);
    return object;
}

std::string ViewText(Engine& engine) {
    const platform::Camera* camera = platform::Camera::Main(engine);
    if (camera == nullptr) return "no camera";
    // Whole degrees, as the turns asked for are whole: the rotation's float error stays out.
    const auto degrees = [](float angle) { return std::to_string(std::lround(angle) % 360); };
    const platform::Vector3 angles = camera->GetTransform().GetEulerAngles();
    return degrees(angles.x) + "," + degrees(angles.y);
}

void BuildLevel(Engine& engine) {
    AddObject(engine, "Floor", {0, -0.5f, 0}).AddComponent<platform::StaticBox>().SetSize({20, 1, 20});
    AddObject(engine, "Crate", {2, 0.5f, 3}).AddComponent<platform::BoxCollider>();
    AddObject(engine, "Enemy", {-4, 0, 1}).AddComponent<platform::NavMeshAgent>();
    GameObject& ally = AddObject(engine, "Ally", {-4, 1, -2});
    ally.AddComponent<platform::CapsuleCollider>();
    ally.AddComponent<platform::NavMeshAgent>();
    AddObject(engine, "Stored", {5, 0.5f, 5}).AddComponent<platform::SphereCollider>().GetGameObject().SetActive(false);
    GameObject& eye = AddObject(engine, "Main Camera", {0, 1.6f, -8});
    eye.SetTag("MainCamera");
    eye.AddComponent<platform::Camera>();
    AddReadout(engine, "m_lbView", engine.CreateObject("UI Root"), ViewText);
}

void BuildSounds(Engine& engine) {
    GameObject& radio = AddObject(engine, "Radio", {3, 1, 0});
    auto& music = radio.AddComponent<platform::AudioSource>();
    music.SetPlayOnAwake(false);
    music.SetClip(engine.GetAudio().LoadClip("Sound/Music/radio"));
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    auto& horn = engine.CreateObject("Horn", &radio.GetTransform()).AddComponent<platform::AudioSource>();
    horn.SetPlayOnAwake(false);
    AddSwitch(engine, "btn_Horn", engine.CreateObject("UI Root"),
              [&horn, &engine] { horn.PlayOneShot(engine.GetAudio().LoadClip("Sound/Horn")); });
}

constexpr const char* kSoundClips = R"(<clips><clip path="Sound/Music/radio" length="30"/><clip path="Sound/Horn" length="0.4"/></clips>)";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string firstScene = "Title";
    if (args.size() >= 2 && args[0] == "--first-scene") {
        firstScene = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    std::optional<std::string> cannotStart;
    if (args.size() >= 2 && args[0] == "--cannot-start") {
        cannotStart = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    const GameContent content{[](Engine& engine) {
                                  engine.RegisterScene("Title", BuildTitle);
                                  engine.RegisterScene("Lobby", BuildLobby);
                                  engine.RegisterScene("Controls", BuildControls);
                                  engine.RegisterScene("Switches", BuildSwitches);
                                  engine.RegisterScene("Level", BuildLevel);
                                  engine.RegisterScene("Sounds", BuildSounds);
                                  engine.GetAudio().SetClips(platform::AudioClipLibrary::Parse(kSoundClips, "clips.xml").value());
                              },
                              firstScene, [cannotStart] { return cannotStart; }};
    return RunPlay(args, content, std::cin, std::cout, std::cerr);
}
