#include "snake/Snake.h"

#include "world/ObjectPools.h"

namespace game {

void Snake::DrawAllSnake() {
    // The positions live in a member buffer so that a frame's layout reuses its storage. The layout places
    // every segment afresh, so where they stood is not read (it would work out each one's placement again).
    segmentPositions.resize(listTailSnake.size());
    trail.y_Offset = y_Offset;
    trail.DrawAllSnake(listVt3, segmentPositions, positionFinal->Position());
    engine::GameObject::SetPositions(listTailSnake, segmentPositions);
}

void Snake::UpdateListPositionHeader(bool isSpeedX) {
    trail.y_Offset = y_Offset;
    trail.UpdateListPositionHeader(listVt3, positionFinal->Position(), isSpeedX);
}

void Snake::AddTail(int n) {
    ObjectPools* pools = ObjectPools::Instance();
    if (n <= 0 || !pools) return;
    for (int i = 0; i < n; ++i) {
        const engine::GameObject* tip = listTailSnake.empty() ? positionFinal : listTailSnake.back();
        listTailSnake.push_back(pools->GetPooledObject(PoolSlot::Segment, tip->Position(), tip->Rotation()));
    }
}

}  // namespace game
