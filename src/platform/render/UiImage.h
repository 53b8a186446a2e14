#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiWidget.h"

namespace engine {

/// How much of a picture a UiImage shows.
enum class UiFillMethod {
    /// The whole picture.
    None,
    /// The left share fillAmount.
    Horizontal,
    /// The bottom share fillAmount.
    Vertical,
    /// A sector of fillAmount of a turn, clockwise from the top, about the centre (cooldown rings).
    Radial360,
};

/// A picture stretched over its UiRect, or a plain rectangle of `color` without a sprite. The object's
/// rotation turns the picture only when it is drawn whole (fill None, with a sprite).
class UiImage : public ComponentOf<UiImage, UiWidget> {
public:
    /// The picture; nullptr draws a plain colour.
    std::shared_ptr<const Sprite> sprite;
    /// Multiplies the picture.
    Color color;
    UiFillMethod fillMethod = UiFillMethod::None;
    /// Catches pointers over its rectangle, even where it is transparent.
    bool raycastTarget = true;
    /// Shows the picture whole at its own shape, centred in the rectangle, instead of stretching it.
    bool preserveAspect = false;
    /// Picture pixels along each edge that keep their size (one canvas unit per picture pixel) while
    /// the middle stretches, for rounded panels and buttons; 0 stretches the whole picture. Used with a
    /// sprite and fill None; the object's rotation is then ignored.
    float sliceBorder = 0.0f;

    /// The share of the picture shown under fillMethod; kept within 0..1 (NaN counts as 0).
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

    void Draw(const UiDrawArgs& args) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    /// A plain rectangle of an opaque colour, shown whole.
    bool PaintsRectOpaque() const override;

private:
    void DrawSliced(const UiDrawArgs& args, const Texture& texture, FRect r, Color tint) const;

    float fillAmount = 1.0f;
};

}  // namespace engine
