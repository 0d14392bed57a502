// The trigger at the end of the road: the chisel reaching it wins in PLAY and FINISH, and in no
// other state; a stopped finish line and bodies other than the chisel report nothing.
#include "game/obstacles/ObstacleWorld.h"

#include "game/chisel/EndOfTheRoadScript.h"

namespace {

using engine::Vector3;
using obstacletest::ObstacleWorld;

class EndOfTheRoad : public ObstacleWorld {
protected:
    // The trigger laid across the track just ahead of the blade.
    EndOfTheRoadScript& RoadEndAhead() {
        engine::GameObject& end = engine::GameObject::Create("EndOfTheRoad");
        end.transform().SetPosition(
            Vector3(0.0f, 1.0f, chisel->ChiselTransform()->position().z + 1.0f));
        auto& box = end.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize(Vector3(30.0f, 4.0f, 1.0f));
        return end.AddComponent<EndOfTheRoadScript>();
    }
};

TEST_F(EndOfTheRoad, TheChiselWinsInPlayAndFinishOnly) {
    struct Case {
        GameState state;
        int wins;
    };
    const Case cases[] = {{GameState::PLAY, 1},
                          {GameState::FINISH, 1},
                          {GameState::IDLE, 0},
                          {GameState::LOSE, 0},
                          {GameState::SHOP, 0}};
    SpawnChisel();
    for (const Case& k : cases) {
        states->ChangeState(k.state);
        chisel->StopMoving = true; // the trigger comes to the blade, whatever the state
        EndOfTheRoadScript& end = RoadEndAhead();
        end.transform().SetPosition(chisel->ChiselTransform()->position());
        const int before = wins;
        Frames(3);
        EXPECT_EQ(wins - before, k.wins) << int(k.state);
        engine::Destroy(end.gameObject());
        Frames(1);
    }
}

TEST_F(EndOfTheRoad, DrivingThroughItWinsTheLevel) {
    SpawnChisel();
    Play();
    chisel->Speed = 12.0f;
    RoadEndAhead();
    EXPECT_EQ(ObstacleStats::outcome, "PLAYING");
    int64_t wonOn = -1;
    for (int i = 0; i < 30 && wonOn < 0; ++i) {
        Frames(1);
        if (states->CurrentState() == GameState::WIN) wonOn = engine::Time::frameCount;
    }
    EXPECT_EQ(wins, 1);
    ASSERT_GE(wonOn, 0);
    EXPECT_EQ(ObstacleStats::outcome, "WIN");
    EXPECT_EQ(ObstacleStats::outcomeFrame, wonOn);
    EXPECT_EQ(ObstacleStats::levelsWon, 1);
}

TEST_F(EndOfTheRoad, AStoppedFinishLineAndOtherBodiesReportNothing) {
    SpawnChisel();
    Play();
    EndOfTheRoadScript& end = RoadEndAhead();
    end.Stopped = true;
    end.transform().SetPosition(chisel->ChiselTransform()->position());
    Frames(3);
    EXPECT_EQ(wins, 0) << "stopped";

    end.Stopped = false;
    end.transform().SetPosition(Vector3(50.0f, 1.0f, 0.0f));
    Frames(2);
    engine::GameObject& ball = engine::GameObject::Create("Ball");
    ball.transform().SetPosition(Vector3(50.0f, 1.0f, 0.0f));
    ball.AddComponent<engine::SphereCollider>();
    ball.AddComponent<engine::Rigidbody>();
    Frames(3);
    EXPECT_EQ(wins, 0) << "a body without the chisel's front trigger";
}

} // namespace
