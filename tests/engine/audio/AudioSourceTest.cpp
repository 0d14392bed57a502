/*
 * Checks how an audio source turns its fields and its object's state into a playing voice, and how
 * the listener drives the device. The fixture opens the device and owns the world, then each test
 * builds objects in code and reads the result back from the voice or from the device's own
 * counters. Field and transform changes reach the audio side when a frame runs, so tests call
 * Frame() between a change and its check. Play, Stop and activation act at once and are checked
 * without a frame.
 */
#include "engine/audio/AudioSource.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Instantiate.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. OpenAL Soft reads ALSOFT_DRIVERS when it picks its
    // output, so the variable must be set before the first Open; the null driver lets the tests
    // run on a machine with no sound hardware.
    static void SetUpTestSuite() {
        setenv("ALSOFT_DRIVERS", "null", 1);
        RegisterEngineTypes();
    }
    // A fatal assertion in SetUp makes googletest skip the test body, so no test goes on to use a
    // device that failed to open.
    void SetUp() override { ASSERT_TRUE(AudioDevice::Open()); }
    // googletest calls TearDown before it destroys the fixture, so the world member is still alive
    // when the device closes.
    void TearDown() override { AudioDevice::Close(); }

    void Frame() { world.Frame(1.0f / 60.0f); }

    // Mono, 8000 samples a second and 8000 * 60 samples give 60 s of sound. That is far longer
    // than the few frames a test runs, so a voice that stops was stopped and did not simply reach
    // its end.
    static std::shared_ptr<AudioClip> LongClip(const char* name = "long") {
        return AudioClip::FromSamples(name, 1, 8000, std::vector<int16_t>(8000 * 60, 100));
    }

    World world;
};

} // namespace

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndStopsWhenDisabled) {
    GameObject& go = GameObject::Create("Music");
    // Inactive before the component is added, so clip and loop are in place when activation starts
    // playback.
    go.SetActive(false);
    AudioSource& source = go.AddComponent<AudioSource>();
    source.clip = LongClip();
    source.loop = true;
    EXPECT_FALSE(source.isPlaying()) << "an inactive object plays nothing";

    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(source.voice().ReadSourceState().looping);

    go.SetActive(false);
    EXPECT_FALSE(source.isPlaying());

    // Switched off while the object is inactive: the next activation must stay silent, while an
    // explicit Play still works.
    source.playOnAwake = false;
    go.SetActive(true);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingVoiceAtTheEndOfTheFrame) {
    GameObject& go = GameObject::Create("Saw");
    AudioSource& source = go.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = LongClip();
    source.volume = 0.5f;
    source.pitch = 1.25f;
    source.Play();
    // Read without a frame in between: Play itself hands the current volume and pitch to the
    // voice.
    AudioVoice::SourceState s = source.voice().ReadSourceState();
    EXPECT_FLOAT_EQ(s.gain, 0.5f);
    EXPECT_FLOAT_EQ(s.pitch, 1.25f);
    EXPECT_TRUE(s.relative) << "not spatial by default";

    source.volume = 0.2f;
    source.pitch = 0.75f;
    source.loop = true;
    // Assigning the fields leaves the running voice as it was; the frame carries all three new
    // values over without a restart.
    Frame();
    s = source.voice().ReadSourceState();
    EXPECT_FLOAT_EQ(s.gain, 0.2f);
    EXPECT_FLOAT_EQ(s.pitch, 0.75f);
    EXPECT_TRUE(s.looping);

    // Mute brings the gain to 0 but leaves the clip playing and the volume field untouched, which
    // is why unmuting returns to 0.2 with no new assignment.
    source.mute = true;
    Frame();
    EXPECT_FLOAT_EQ(source.voice().ReadSourceState().gain, 0.0f);
    EXPECT_TRUE(source.isPlaying());
    source.mute = false;
    Frame();
    EXPECT_FLOAT_EQ(source.voice().ReadSourceState().gain, 0.2f);
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
    GameObject& parent = GameObject::Create("Track");
    GameObject& go = GameObject::Create("Box", &parent.transform());
    go.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    AudioSource& source = go.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.spatial = true;
    source.clip = LongClip();
    source.Play();
    EXPECT_EQ(source.voice().ReadSourceState().position, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(source.voice().ReadSourceState().relative);

    // Moving an ancestor moves the sound.
    parent.transform().SetPosition({0.0f, 2.0f, 10.0f});
    // The child keeps its local (1, 0, 0), so with the parent at (0, 2, 10) the voice must end up
    // at the world position (1, 2, 10).
    Frame();
    EXPECT_EQ(source.voice().ReadSourceState().position, Vector3(1.0f, 2.0f, 10.0f));
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndStopWithTheSource) {
    GameObject& go = GameObject::Create("Chisel");
    AudioSource& source = go.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = LongClip();
    source.Play();
    source.PlayOneShot(LongClip("hit"), 0.5f); // the temporary clip is kept alive while it plays
    // A null clip is ignored and takes no voice, so the count below is 2: the main clip and one
    // hit.
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 2);

    source.Stop();
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 0);

    // One-shots alone do not make the source "playing".
    source.PlayOneShot(LongClip("hit"));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 1);
    // Destroying the object must also silence its one-shots, although isPlaying() does not report
    // them.
    DestroyImmediate(go);
    EXPECT_EQ(AudioDevice::PlayingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, InstantiateCopiesTheSerializedFieldsOnly) {
    GameObject& original = GameObject::Create("Template");
    // The copy of an inactive object is inactive too, so the fields can be checked before anything
    // plays, and activating the copy then shows that playOnAwake came along.
    original.SetActive(false);
    AudioSource& source = original.AddComponent<AudioSource>();
    source.clip = LongClip();
    source.volume = 0.3f;
    source.pitch = 1.1f;
    source.loop = true;
    source.mute = true;
    source.playOnAwake = true;
    source.spatial = true;

    GameObject& copy = Instantiate(original);
    AudioSource* copied = copy.GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->clip, source.clip);
    EXPECT_FLOAT_EQ(copied->volume, 0.3f);
    EXPECT_FLOAT_EQ(copied->pitch, 1.1f);
    EXPECT_TRUE(copied->loop);
    EXPECT_TRUE(copied->mute);
    EXPECT_TRUE(copied->spatial);
    EXPECT_FALSE(copied->isPlaying());
    copy.SetActive(true);
    EXPECT_TRUE(copied->isPlaying()) << "playOnAwake was copied";
    EXPECT_FLOAT_EQ(copied->voice().ReadSourceState().gain, 0.0f) << "starts muted";
}

TEST_F(AudioSourceTest, ListenerFollowsTheLatestEnabledListener) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition({0.0f, 3.0f, -6.0f});
    AudioListener& ears = camera.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), &ears);
    EXPECT_EQ(AudioDevice::ListenerPosition(), Vector3(0.0f, 3.0f, -6.0f));

    camera.transform().SetPosition({0.0f, 3.0f, 4.0f});
    Frame();
    EXPECT_EQ(AudioDevice::ListenerPosition(), Vector3(0.0f, 3.0f, 4.0f));

    GameObject& other = GameObject::Create("Cutscene Camera");
    other.transform().SetPosition({5.0f, 0.0f, 0.0f});
    other.AddComponent<AudioListener>();
    Frame();
    EXPECT_EQ(AudioDevice::ListenerPosition(), Vector3(5.0f, 0.0f, 0.0f));
    camera.transform().SetPosition({9.0f, 9.0f, 9.0f});
    Frame();
    EXPECT_EQ(AudioDevice::ListenerPosition(), Vector3(5.0f, 0.0f, 0.0f))
        << "only the current listener drives the device";

    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioDevice::ReadListenerGain(), 0.5f);
    AudioListener::SetVolume(1.0f);
    // With the current listener gone, Current() is null even though the first camera still has an
    // enabled listener: there is no fallback to an earlier one.
    DestroyImmediate(other);
    EXPECT_EQ(AudioListener::Current(), nullptr);
    AudioDevice::SetListenerPosition({});
}

TEST_F(AudioSourceTest, ClipsLoadAsAssetsFromTheGeneratedFolder) {
    // Roots are set through static calls and are not tied to this fixture, so the old ones are
    // kept here and put back at the end.
    const std::vector<std::filesystem::path> previous = Resources::Roots();
    Resources::SetRoots({WOODCURL_BIN_DIR "/generated"});
    auto coin = Resources::Load<AudioClip>("sounds/coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->name(), "coin");
    // Compares the shared pointers, so the second load must return the same object, not an equal
    // clip read again.
    EXPECT_EQ(Resources::Load<AudioClip>("sounds/coin"), coin) << "cached";
    Resources::Clear();
    Resources::SetRoots(previous);
}
