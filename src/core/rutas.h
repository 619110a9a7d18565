#pragma once
// The program folder: the executable's folder, holding the database and the folders
// Reportes, Graficas, Ayuda, Imagenes, Seguridad and Otros. Tests point it elsewhere.
#include <QString>

namespace pluva {

QString CarpetaPrograma();
void FijarCarpetaPrograma(const QString& carpeta);  // "" restores the executable's folder
// The program folder joined with a relative path ("bdPluva.mdb", "Reportes/OtrRep.kvx").
QString RutaPrograma(const QString& relativa);

inline const QString ArchivoBaseDatos = QStringLiteral("bdPluva.mdb");
inline const QString ArchivoRespaldo = QStringLiteral("bdRespaldo.mdb");
inline const QString ArchivoTemporal = QStringLiteral("bdPluvaTem.mdb");
// The scratch copy a closed period's archive is upgraded on before it takes its place.
inline const QString ArchivoTemporalGestion = QStringLiteral("bdPluvaGes.mdb");
inline const QString ArchivoPrescripcion = QStringLiteral("bdPrescripcion.mdb");
inline const QString ArchivoExterna = QStringLiteral("bdExterna.mdb");
// The list of scratch files of copies in progress (core/archivos.h).
inline const QString ArchivoCopiasEnCurso = QStringLiteral("CopiasEnCurso.lst");
// What the program notes for itself between sessions (core/notas.h).
inline const QString ArchivoNotas = QStringLiteral("NotasPluva.lst");

} // namespace pluva
