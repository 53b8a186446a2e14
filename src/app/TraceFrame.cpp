/*
 * Writes a captured frame as a JSON object on one line. The snake's values go into a nested
 * object, while those of the play scene, the generator and the menu sit beside the frame's own
 * keys. A part that is absent adds no keys, so a reader must test for them.
 */
#include "app/TraceFrame.h"

#include "app/TraceLines.h"

namespace game {

std::string TraceFrame::ToJson() const {
    TraceJson line;
    line["frame"] = frame;
    line["time"] = TraceNumber(time);
    line["scene"] = scene;
    line["gameState"] = ToString(gameState);
    line["timeScale"] = TraceNumber(timeScale);
    if (snake) {
        const SnakeState& s = *snake;
        // Add no key to `line` while `out` is in use: ordered_json keeps an object's members in a
        // vector, so growth can move them and leave the reference dangling.
        TraceJson& out = line["snake"];
        out["x"] = TraceNumber(s.x);
        out["y"] = TraceNumber(s.y);
        out["segments"] = s.segments;
        out["speed"] = TraceNumber(s.speed);
        out["speedDefault"] = TraceNumber(s.speedDefault);
        out["type_Distance"] = TraceNumber(s.type_Distance);
        out["stateSnake"] = ToString(s.stateSnake);
        out["isMoving"] = s.isMoving;
        out["isPower"] = s.isPower;
        out["timePower"] = TraceNumber(s.timePower);
        out["isMagnet"] = s.isMagnet;
        if (s.segments_xy) {
            TraceJson& list = out["segments_xy"] = TraceJson::array();
            // Each position becomes a two-number array, such as [1.5,-2.0]. A snake without
            // segments gives an empty array, unlike a missing key, which means segments were not
            // asked for.
            for (engine::Vec2 p : *s.segments_xy) list.push_back({TraceNumber(p.x), TraceNumber(p.y)});
        }
    }
    if (play) {
        line["score"] = play->score;
        line["stars"] = play->stars;
        line["hightScore"] = play->hightScore;
        line["panelGameOver"] = play->panelGameOver;
        if (play->countdown) line["countdown"] = TraceNumber(*play->countdown);
    }
    if (generator) {
        line["checkBlackHole"] = generator->checkBlackHole;
        line["numberSnakeBlackHoleDistance"] = TraceNumber(generator->numberSnakeBlackHoleDistance);
    }
    if (menu) {
        line["gem"] = menu->gem;
        line["shopOpen"] = menu->shopOpen;
        // Written as null when no entry is at rest, so the key is present in every menu line,
        // whereas `countdown` is left out when empty.
        line["centred"] = menu->centred ? TraceJson(*menu->centred) : TraceJson(nullptr);
        line["timedGiftReady"] = menu->timedGiftReady;
        line["noticeOpen"] = menu->noticeOpen;
    }
    return ToLine(line);
}

}  // namespace game
