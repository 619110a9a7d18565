#pragma once
// The program's error policy, installed once at start-up:
// - the last resort: what escapes an event handler or slot (outside the windows' Trabajo)
//   closes the shared connection and shows "ACError" (MensajeSoloConsulta() for a write
//   refused by a closed period's archive, MensajeOtraCopiaGuardando() for a file another
//   copy kept locked, a refusal's own message for a Rechazo); the
//   program goes on. A database that
//   could not be opened was already reported and the program is ending: nothing more is
//   said then;
// - a facility database that cannot be opened: the restore from the exit copy is offered
//   (RestaurarBaseDatosRespaldo), or, where none is sound, what the program installed for
//   that (FijarRecuperacionSinCopiaSalida), before the program ends.
namespace pluva {

void InstalarPoliticaErrores();

} // namespace pluva
