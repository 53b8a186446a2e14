#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/Singleton.h"
#include "core/SnakeView.h"
#include "platform/core/Math.h"
#include "snake/SnakeTrail.h"

namespace engine {
class AudioSource;
class Camera;
class EventDispatcher;
class Input;
class Body2D;
class SpriteRenderer;
class TextMesh;
struct Sprite;
}  // namespace engine

namespace game {

class BoxController;

/// The player's snake: a head that climbs and steers, its body along the head's road, its contacts and skills.
/// Motion lives in Snake.cpp, the trail in SnakeBody.cpp, contacts in SnakeContacts.cpp, skills in SnakeSkills.cpp.
class Snake : public engine::ComponentOf<Snake, Singleton<Snake, SnakeView>> {
public:

    StateSnake stateSnake = StateSnake::Alive;
    /// Body segments; element 0 follows the head, the last is the tip of the tail.
    std::vector<engine::GameObject*> listTailSnake;
    /// Spacing of segments along the path, world units; also the forward offset of things spawned ahead.
    float y_Offset = 0.75f;
    /// The head's reference point: the path is recorded from it, the box probe starts at it.
    engine::GameObject* positionFinal = nullptr;
    /// Half the height of the head's picture, world units.
    float sizeY = 0.0f;
    bool isMoving = false;
    /// World units per second.
    float speed = 0.0f;
    float speedDefault = 6.0f;
    float type_Distance = 0.0f;
    /// The head's recorded road, newest point first.
    std::vector<engine::Vec3> listVt3;
    /// Steering gain: speedX * step time * 3 = 1 follows the finger one to one.
    float speedX = 20.0f;
    engine::Vec3 previousMouse;
    engine::Vec3 currentMouse;
    /// Seconds since the scene loaded when a box last took a segment.
    float timeCurrent = -10.0f;
    /// Least seconds between two segments taken by boxes.
    float deltaTimeSubtractIndext = 0.09f;
    bool isMagnet = false;
    float timeMagnet = 0.0f;
    bool isBoomb = false;
    bool isPower = false;
    float timePower = 0.0f;
    /// Boxes near the camera, kept up to date by the boxes; the bomb breaks them.
    std::vector<engine::GameObject*> listBoxInView;
    /// The rocket projectile template.
    engine::GameObject* rocKet = nullptr;
    engine::GameObject* targetBox = nullptr;
    SpritePtr spritePower;
    SpritePtr spriteTailSnake;
    SpritePtr spriteTailSnakePower;
    /// Price in gems in the shop.
    std::int32_t starsSnake = 0;
    /// The snake's type, 1 to 5: its skills and its ownership key.
    std::int32_t indexSnake = 1;
    /// The shop's picture of this snake.
    SpritePtr imageSnake;
    SpritePtr spriteDefault;
    float timeDelayRocket = 0.0f;
    float timeDelayBoomb = 0.0f;
    float timeDelayPower = 0.0f;
    float timeDelayRocketDefault = 12.0f;
    float timeDelayBoombDefault = 15.0f;
    float timeDelayPowerDefault = 15.0f;
    bool isChangeSpeedSnake = false;
    float speedPower = 1.3f;
    /// The last steering step moved the head sideways.
    bool isUpdate = false;

    // Motion and life (Snake.cpp).
    void Reset();
    void Continue();
    void MouseButtonDown();
    void PlaySound(const std::string& name);
    void GetText();
    int SegmentCount() const override { return static_cast<int>(listTailSnake.size()); }
    float FrontLine() const override;
    /// Teleports the head (keeping its z) without sweeping its body through the world.
    void MoveHeadTo(engine::Vec2 position);

    // What the world reads (SnakeView).
    StateSnake State() const override { return stateSnake; }
    float SegmentSpacing() const override { return y_Offset; }
    float HalfHeight() const override { return sizeY; }
    float Stage() const override { return type_Distance; }
    bool Magnetic() const override { return isMagnet; }
    SpritePtr TailSprite() const override { return spriteTailSnake; }
    const std::vector<engine::GameObject*>& BoxesInView() const override { return listBoxInView; }
    std::uint64_t BoxesInViewStamp() const override { return boxesInViewStamp; }

    // Body (SnakeBody.cpp).
    void DrawAllSnake();
    void UpdateListPositionHeader(bool isSpeedX);
    void AddTail(int n);

    // Contacts (SnakeContacts.cpp).
    void HitBox();
    bool CheckBHitBox();
    void Deactivate_GameOver();

    // Skills (SnakeSkills.cpp).
    void ClickRocKet();
    void ClickBoomb();
    void ClickPower();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionStay(const engine::Collision& c) override;
    void OnTriggerEnter(const engine::Collision& c) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// Registers what the snake does when the controller or the world posts on the scene's dispatcher.
    void Listen(engine::EventDispatcher& events);
    /// A fresh `BoxesInViewStamp()`; every change to `listBoxInView` calls for one.
    static std::uint64_t NewBoxesInViewStamp();
    void BoxesInViewChanged() { boxesInViewStamp = NewBoxesInViewStamp(); }
    void ApplyDistanceBands();
    void ApplyPowerSpeed();
    void ReadInput();
    void MoVing();
    /// Sets how far from the middle steering may take the head, from the main camera's view.
    void UpdateSteerLimit(const engine::Camera& camera);
    /// One physics step of steering by keys or a pad: `direction` -1 to 1 of the steady speed.
    void SteerSteadily(engine::Input& input, const engine::Camera& camera, float direction);
    /// Moves the head sideways to `x`, kept within the lane, in the physics step.
    void SlideHeadTo(float x);
    engine::Vec3 PointerWorld() const;
    static engine::Vec3 PointerWorld(const engine::Input& input, const engine::Camera& camera);
    void StartPower();
    void RunMagnetTimer(float dt);
    void DetonateBomb();
    void RunPowerTimer(float dt);
    void RunCooldowns(float dt);
    /// In power mode a box breaks at once and scores all its points.
    void SmashBox(BoxController& box);
    /// Otherwise the head eats into it a point at a time, one segment a point, resting against its face.
    void EatIntoBox(BoxController& box);
    /// Gives up the last segment to a bite, with its flash and sparks at the bite.
    void SpendSegment();
    /// Keeps the head's drawn place at the face of the box it presses (world y of the face).
    void RestAgainst(float faceY);
    /// Undoes the physics steps' moves since the last frame when they took the head more than `climb`
    /// (world units) back, or, outside power mode, forward at all.
    void HoldAgainstCornerThrow(float climb);
    void SunExplodes(engine::GameObject* sun);
    void FireRocket();
    void TakeStar(engine::GameObject* star);
    engine::Routine DyingSequence();
    engine::Routine StarFlight(engine::GameObject* star);

    engine::SpriteRenderer* theRenderer = nullptr;
    engine::Body2D* theBody = nullptr;
    engine::AudioSource* theAudio = nullptr;
    engine::TextMesh* theLabel = nullptr;
    SnakeTrail trail{0.75f};
    std::uint64_t boxesInViewStamp = NewBoxesInViewStamp();
    std::vector<engine::Vec3> segmentPositions;
    /// How far from the middle steering may take the head, world units.
    float steerLimit = 4.9f;
    /// Where the last box probe met a box, world y.
    float boxFaceY = 0.0f;
    /// Where the head stood at the end of the last frame's work, or where it was last put.
    engine::Vec2 restPosition;
};

}  // namespace game
