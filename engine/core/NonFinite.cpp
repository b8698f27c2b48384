/*
 * Turns a refused value into one error line in the log; the object overload passes its path to the
 * text overload.
 */
#include "engine/core/NonFinite.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void LogNonFiniteRefused(const GameObject& owner, std::string_view what) { LogNonFiniteRefused(owner.Path(), what); }

void LogNonFiniteRefused(std::string_view owner, std::string_view what) {
  Log::Error("refused a non-finite " + std::string(what) + " for '" + std::string(owner) + "'");
}

}  // namespace engine
