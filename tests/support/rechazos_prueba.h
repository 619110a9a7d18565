#pragma once
// A test that calls a data module or a domain routine directly shows its refusal as the
// window would (the box of its kind), so the test reads the same messages.
#include <type_traits>
#include <utility>

#include "core/mensajes.h"
#include "core/rechazo.h"

namespace pluva::prueba {

// Shows a check's refusal; true when there was one.
inline bool Mostrar(const Veredicto& veredicto) {
    if (veredicto) MostrarRechazo(*veredicto);
    return veredicto.has_value();
}

// The refusal's text, "" when the check passes.
inline QString TextoRechazo(const Veredicto& veredicto) { return veredicto ? veredicto->Mensaje() : QString(); }

// Runs `f`; a refusal it throws is shown and a default result returned.
template <class F>
auto Mostrando(F&& f) -> decltype(f()) {
    using R = decltype(f());
    try {
        return std::forward<F>(f)();
    } catch (const Rechazo& r) {
        MostrarRechazo(r);
        if constexpr (!std::is_void_v<R>) return R{};
    }
}

} // namespace pluva::prueba
