/*
 * Turns the text fields of a content record into a running tween. Start calls Play, which stops
 * the previous tween, resolves the ease and loop type, picks the target by property name, and then
 * applies the shared settings in one chain. A failed check logs the object's path and returns
 * before a new tween is made.
 */
#include "engine/ui/TweenAnimation.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenAnimation::Fields(FieldVisitor& v) {
  v("property", property);
  v("useFrom", useFrom);
  v("from", from);
  v("to", to);
  v("duration", duration);
  v("delay", delay);
  v("ease", ease);
  v("loops", loops);
  v("loopType", loopType);
  v("unscaledTime", unscaledTime);
}

void TweenAnimation::Start() { Play(); }

void TweenAnimation::Play() {
  // Stops the old tween where it is, without its completion. This comes before the checks, so a
  // replay with a bad field still ends it.
  tween_.Kill();
  const std::string where = "TweenAnimation on '" + gameObject().Path() + "': ";
  Ease curve;
  if (!ParseEase(ease, curve)) {
    Log::Error(where + "unknown ease '" + ease + "'");
    return;
  }
  LoopType loopKind;
  if (loopType == "Restart") {
    loopKind = LoopType::Restart;
  } else if (loopType == "PingPong") {
    loopKind = LoopType::PingPong;
  } else {
    Log::Error(where + "unknown loop type '" + loopType + "'");
    return;
  }

  Tween started;
  if (property == "anchoredPosition") {
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
      Log::Error(where + "anchoredPosition needs a RectTransform");
      return;
    }
    // TweenAnchoredPosition reads its start from the widget, so `from` is written there first. The
    // widget jumps to it at once, even when a delay follows.
    if (useFrom) rect->anchoredPosition = Vector2(from);
    started = TweenAnchoredPosition(*rect, Vector2(to), duration);
  } else if (property == "position") {
    // Written to the transform for the same reason: TweenPosition takes its start from there.
    if (useFrom) transform().SetPosition(from);
    started = TweenPosition(transform(), to, duration);
  } else if (property == "fillAmount") {
    Ref<Image> image = GetComponent<Image>();
    if (!image) {
      Log::Error(where + "fillAmount needs an Image");
      return;
    }
    // The start is fixed now, before the delay, because TweenValue passes no function to read it
    // again.
    const float start = useFrom ? from.x : image->fillAmount();
    // Captures the Ref, so steps after the image is gone do nothing.
    started = TweenValue(gameObject(), start, to.x, duration, [image](float v) {
      if (Image* i = image.Get()) i->SetFillAmount(v);
    });
  } else if (property == "alpha") {
    Ref<Graphic> graphic = GetComponent<Graphic>();
    if (!graphic) {
      Log::Error(where + "alpha needs an Image or a Text");
      return;
    }
    const float start = useFrom ? from.x : graphic->color.w;
    started = TweenValue(gameObject(), start, to.x, duration, [graphic](float v) {
      if (Graphic* g = graphic.Get()) g->SetAlpha(v);
    });
  } else {
    Log::Error(where + "unknown property '" + property + "'");
    return;
  }
  // The setters return a reference to `started`; the finished handle is copied into tween_, where
  // the next Play can stop it.
  tween_ = started.SetDelay(delay).SetEase(curve).SetLoops(loops, loopKind).SetUnscaledTime(unscaledTime);
}

}  // namespace engine
