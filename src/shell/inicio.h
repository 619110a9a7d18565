#pragma once

namespace pluva {

// Start procedure: prepares the program folder's database, shows the login window and
// returns when the program ends. `entradaMain`: the monotonic clock (ns) when main() began.
// With PLUVA_MEDIR_INICIO set, the program writes "pluva-inicio <entradaMain> <ventana>"
// (monotonic ns; ventana: the login window's first paint) on its output and ends there.
int Main(long long entradaMain = 0);

// The steps of Main, for the tests.
// Registers the program's windows (on every call, over any stand-in registered meanwhile),
// installs the pop-up menu owners, the check of the exit copy before it is restored (the
// one every restored database goes through) and the restore of a Back Up chosen by the user
// where the database cannot be opened and no sound exit copy is at hand.
void PrepararPrograma();
// Announces this copy (refused, with a warning, while another replaces the database) and,
// when no other copy runs, removes the scratch files of copies killed half-way. First start: with neither bdPluva.mdb nor bdRespaldo.mdb a new empty database is made;
// with only bdRespaldo.mdb the restore is offered. False when the program must end.
bool PrepararBaseDatos();
// Makes the first period written by earlier versions the open one (CompletarGestionAbierta,
// shell/datos_ingreso.h), in its own connection; a database that cannot be opened or
// written is left as it is for the login to report.
void CompletarGestionAlIniciar();

} // namespace pluva
