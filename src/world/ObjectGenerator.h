#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "core/GameTypes.h"
#include "core/Singleton.h"
#include "platform/core/Math.h"

namespace game {

class ObjectPools;
class StyleBoxFull;

/// Builds the world ahead of the snake one section at a time: a wall of five boxes and eleven rows
/// above it on a five-column grid. Also runs the black-hole map (ObjectGeneratorBlackHole.cpp).
class ObjectGenerator : public engine::ComponentOf<ObjectGenerator, Singleton<ObjectGenerator>> {
public:
    static constexpr int kRows = 12;

    /// The generator's position minus the scene's first wall's, measured at start.
    engine::Vec3 deltaY;
    /// Row height and column width: one box, world units.
    float y_ObssetBox = 0.0f;
    float x_ObssetBox = 0.0f;
    /// The wall standing in the scene at start.
    StyleBoxFull* styleBoxFull = nullptr;
    /// The placement grid of the section being built: -1 free, 0 closed to jambs, -2 pickup, >0 box or sun.
    std::array<std::array<int, kLaneColumns>, kRows> arrPoint{};
    StyleBoxFull* theStyleBoxFull = nullptr;
    int indextGeneratorBackHole = 0;
    int indextBackHole = 0;
    /// True while the black-hole map runs.
    bool checkBlackHole = false;
    /// The normal backgrounds, hidden during the black-hole map.
    std::vector<engine::GameObject*> backGrounds;
    /// Height that the black-hole map's teleports have added to the snake's climb.
    float numberSnakeBlackHoleDistance = 0.0f;
    int indexRowBlockItem = -1;
    bool isCheckJampMax = false;

    void GeneratorMapBlackHole();
    void BackMapDefault();

    /// Fills rows 1 to 11 of a section whose floor lies N rows above the base point.
    void FillSection(int N);

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// random a..b with both ends included.
    int RandomAB(int a, int b);
    /// A random index below `count`, which must be at least 1.
    std::size_t RandomIndex(std::size_t count);
    engine::Vec3 Base() const;
    engine::Vec3 CellPoint(int N, int row, int column) const;
    engine::Vec3 BoundaryPoint(int N, int row, int boundary) const;
    void ClearGrid();
    void CloseRightOf(int row, int column);
    void PlaceBoxesAndSun(int N);
    /// A sun sliding along `row` of section N, in place of its boxes.
    void PlaceMovingSun(int N, int row);
    /// Up to three boxes on `row` of section N, numbered for a snake of L segments.
    void PlaceBoxRow(int N, int row, int L);
    void PlaceJambs(int N);
    void PlaceFood(int N);
    void PlacePickups(int N);
    /// The cells above the wall that nothing holds yet, as kLaneColumns * row + column, outside the blocked row.
    std::vector<int> FreeCells() const;
    void BuildSection();
    /// The black-hole map's star trail swinging across the lane, with hazards scattered beside it.
    void PlaceStarTrail(ObjectPools& pools);
    /// The block of suns that closes the map, with its one way out: a black hole in a random column.
    void PlaceSunBlock(ObjectPools& pools);
};

}  // namespace game
