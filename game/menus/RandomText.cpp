/*
 * Cycles localized tips on a text label with two clocks started together: a looping alpha tween
 * and the Cycle coroutine. OnEnable remembers the label's colour, picks the first tip and starts
 * both; Stop ends both and puts the colour back. They stay in step because both run on unscaled
 * time and are derived from changeTime.
 */
#include "game/menus/RandomText.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/locale/XLocalization.h"

namespace game {

void RandomText::Fields(engine::FieldVisitor& v) {
  v("changeTime", changeTime);
  v("locKeys", locKeys);
}

void RandomText::OnEnable() {
  engine::Text* text = GetComponent<engine::Text>();
  if (text == nullptr || locKeys.empty() || running_) return;
  label_ = text;
  colour_ = text->color;
  running_ = true;
  const auto first = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(locKeys.size())));
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(changeTime > 0.0f)) {
    engine::Log::Error("RandomText on '" + gameObject().name() + "': changeTime must be above 0; the tip stays");
    text->SetText(XLocalization::Get(locKeys[first]));
    return;
  }
  // With changeTime 3 the label holds for 1.5 s and fades out over the next 1.5 s, reaching zero
  // at 3 s, just when Cycle sets the next tip.
  const float half = changeTime / 2.0f;
  // The back curve overshoots past both ends: the label never turns more
  // opaque than it was made, nor below invisible.
  fade_ = engine::TweenValue(gameObject(), colour_.w, 0.0f, half,
                             [label = label_, opaque = colour_.w](float alpha) {
                               if (engine::Text* t = label.Get()) t->SetAlpha(std::clamp(alpha, 0.0f, opaque));
                             })
              .SetDelay(half)
              .SetEase(engine::Ease::InBack)
              .SetLoops(-1, engine::LoopType::PingPong)
              // Loading goes on while a paused game waits: so do the tips.
              .SetUnscaledTime(true);
  cycle_ = StartCoroutine(Cycle(first));
}

engine::Coroutine RandomText::Cycle(std::size_t first) {
  // The remainder is taken before each use, so the index stays in range even if locKeys shrinks
  // between tips. With three keys and a start at 2 the order is 2, 0, 1, 2.
  for (std::size_t next = first; !locKeys.empty(); ++next) {
    next %= locKeys.size();
    if (engine::Text* t = label_.Get()) t->SetText(XLocalization::Get(locKeys[next]));
    co_await engine::WaitForSecondsRealtime(changeTime);
  }
}

void RandomText::Stop() {
  if (!running_) return;
  running_ = false;
  fade_.Kill();
  StopCoroutine(cycle_);
  cycle_ = {};
  // The fade may have been stopped halfway. Without this the next OnEnable would read the faded
  // alpha as the label's full opacity.
  if (engine::Text* t = label_.Get()) t->color = colour_;
}

}  // namespace game
