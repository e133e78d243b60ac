/*
 * Looks the component up afresh by type name on every call, so no pointer is kept between calls.
 * An absent component gives a quiet false, while a present one lacking the method throws
 * EngineError.
 */
#include "core/optional_components.h"

namespace marble {

bool IsPresent(std::string_view componentType) {
  return Engine::Current().FindObjectOfTypeName(componentType) != nullptr;
}

bool CallIfPresent(std::string_view componentType, std::string_view method, const MethodArg& arg) {
  Component* component = Engine::Current().FindObjectOfTypeName(componentType);
  if (!component) return false;
  const MethodInfo* m = component->type().FindMethod(method);
  if (!m) throw EngineError("MissingMethod: " + std::string(componentType) + " has no method '" + std::string(method) + "'");
  m->call(component->type().Self(*component), arg);
  return true;
}

}  // namespace marble
