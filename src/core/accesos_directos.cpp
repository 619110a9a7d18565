/*
 * Converts users' function-key shortcuts between stored codes and the menu paths shown for them,
 * using one fixed table, kAccesos. Ruta builds each row's path, adding the current name of source
 * 1 or 2 to the services rows. RutasAccesoDirecto lists the offered rows in table order. The two
 * lookups scan the table from the start and fall back to "0". Source names are read at each call,
 * so a path saved as text before a source was renamed no longer finds its code and converts to
 * "0".
 */
#include "core/accesos_directos.h"

#include "core/contexto.h"

namespace pluva {

namespace {

// One row of the table: the path text or its prefix, the stored code, which source name completes
// the path, and whether the row is offered for choice. Two services rows can share the same
// prefix, with its trailing space, and differ only in fuente, so their paths differ only once the
// names are added.
struct Acceso {
    // For rows with fuente 1 or 2 this is only the start of the path; the source name is added at
    // the end with no separator beyond the space already in the text.
    const char16_t* ruta;
    // Several rows store "0" ("Ninguna", "Errores y Sugerencias", "Botiquines"), so a code is not
    // unique to a row; ObtenerRutaAccesoDirecto handles "0" before it scans the table.
    const char16_t* codigo;
    // Ruta adds a name only for 1 or 2; 0 or any other value leaves the path as written.
    int fuente;    // 1 or 2: the path ends with that source's current name
    // Rows with false are left out of RutasAccesoDirecto, but both lookups still find them, so a
    // code already stored for one still converts.
    bool ofrecido; // in the list the user chooses from
};

// In the order the list offers them; the last three are known but not offered.
const Acceso kAccesos[] = {
    {u"Ninguna", u"0", 0, true},
    {u"Seleccion > Medicamentos > Medicamentos Esenciales", u"SelMedEse", 0, true},
    {u"Seleccion > Medicamentos > Medicamentos NO Esenciales", u"SelMedNoe", 0, true},
    {u"Seleccion > Insumos > Insumos Esenciales", u"SelInsEse", 0, true},
    {u"Seleccion > Insumos > Insumos NO Esenciales", u"SelInsNoe", 0, true},
    {u"Seleccion > Reactivos > Reactivos Esenciales", u"SelReaEse", 0, true},
    {u"Seleccion > Reactivos > Reactivos NO Esenciales", u"SelReaNoe", 0, true},
    {u"Seleccion > Servicios > Servicios ", u"SelPrePre", 1, true},
    {u"Seleccion > Servicios > Servicios ", u"SelPrePrp", 2, true},
    {u"Seleccion > Reportes > Lista de Selección de Suministros", u"SelRepSum", 0, true},
    {u"Seleccion > Reportes > Lista de Selección de Servicios ", u"SelRepPre", 1, true},
    {u"Seleccion > Reportes > Lista de Selección de Servicios ", u"SelRepPrp", 2, true},
    {u"Seleccion > Gráficas", u"SelGra", 0, true},
    {u"Almacenamiento > Inventario Físico Inicial", u"AlmIni", 0, true},
    {u"Almacenamiento > Reportes > Entradas", u"AlmRepEnt", 0, true},
    {u"Almacenamiento > Reportes > Ajustes Positivos", u"AlmRepPos", 0, true},
    {u"Almacenamiento > Reportes > Ajustes Negativos", u"AlmRepNeg", 0, true},
    {u"Almacenamiento > Reportes > Inventario Físico Inicial", u"AlmRepIni", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Movimientos > Entradas", u"AlmRepGmoEnt", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Positivos", u"AlmRepGmoPos", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Movimientos > Ajustes Negativos", u"AlmRepGmoNeg", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Movimientos > Consumos", u"AlmRepGmoCon", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Costos > Entradas", u"AlmRepGcoEnt", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Costos > Ajustes Positivos", u"AlmRepGcoPos", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Costos > Ajustes Negativos", u"AlmRepGcoNeg", 0, true},
    {u"Almacenamiento > Reportes > Gestión de Costos > Consumos", u"AlmRepGcoCon", 0, true},
    {u"Almacenamiento > Reportes > Periodo de Movimientos > Entradas", u"AlmRepPmoEnt", 0, true},
    {u"Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Positivos", u"AlmRepPmoPos", 0, true},
    {u"Almacenamiento > Reportes > Periodo de Movimientos > Ajustes Negativos", u"AlmRepPmoNeg", 0, true},
    {u"Almacenamiento > Reportes > Periodo de Movimientos > Consumos", u"AlmRepPmoCon", 0, true},
    {u"Almacenamiento > Reportes > Saldos", u"AlmRepSdo", 0, true},
    {u"Almacenamiento > Reportes > Lotes", u"AlmRepLot", 0, true},
    {u"Almacenamiento > Reportes > Costos", u"AlmRepCos", 0, true},
    {u"Almacenamiento > Reportes > Vida Útil", u"AlmRepVid", 0, true},
    {u"Almacenamiento > Reportes > Disponibilidad", u"AlmRepDis", 0, true},
    {u"Almacenamiento > Reportes > Inventario Físico", u"AlmRepInv", 0, true},
    {u"Almacenamiento > Reportes > Fechas de Vencimiento", u"AlmRepVen", 0, true},
    {u"Almacenamiento > Reportes > Proveedores", u"AlmRepPro", 0, true},
    {u"Almacenamiento > Reportes > Receptores", u"AlmRepRec", 0, true},
    {u"Almacenamiento > Reportes > Representantes", u"AlmRepRep", 0, true},
    {u"Almacenamiento > Gráficas", u"AlmGra", 0, true},
    {u"Almacenamiento > Cubo Dinamico > Movimiento de Suministros", u"AlmCubMov", 0, true},
    {u"Uso Racional > Servicios Complementarios > Laboratorio", u"UsoPreLab", 0, true},
    {u"Uso Racional > Servicios Complementarios > Imágenes y Gabinete", u"UsoPreIma", 0, true},
    {u"Uso Racional > Servicios Complementarios > Banco de Sangre", u"UsoPreSer", 0, true},
    {u"Uso Racional > Servicios Complementarios > Promoción de la Salud", u"UsoPrePro", 0, true},
    {u"Uso Racional > Servicios Complementarios > Traslados de Emergencia", u"UsoPreTra", 0, true},
    {u"Uso Racional > Reportes > Servicios Complementarios > Laboratorio", u"UsoRepPreLab", 0, true},
    {u"Uso Racional > Reportes > Servicios Complementarios > Imágenes y Gabinete", u"UsoRepPreIma", 0, true},
    {u"Uso Racional > Reportes > Servicios Complementarios > Banco de Sangre", u"UsoRepPreSer", 0, true},
    {u"Uso Racional > Reportes > Servicios Complementarios > Promoción de la Salud", u"UsoRepPrePro", 0, true},
    {u"Uso Racional > Reportes > Servicios Complementarios > Traslados de Emergencia", u"UsoRepPreTra", 0, true},
    {u"Uso Racional > Reportes > Prescripción/Dispensación > Servicios", u"UsoRepPdiPre", 0, true},
    {u"Uso Racional > Reportes > Prescripción/Dispensación > Diagnósticos", u"UsoRepPdiDia", 0, true},
    {u"Uso Racional > Reportes > Prescripción/Dispensación > Suministros", u"UsoRepPdiSum", 0, true},
    {u"Uso Racional > Reportes > Gestión de Atenciones > Pacientes", u"UsoRepGatPac", 0, true},
    {u"Uso Racional > Reportes > Gestión de Atenciones > Prescriptores", u"UsoRepGatPsr", 0, true},
    {u"Uso Racional > Reportes > Gestión de Atenciones > Dispensadores", u"UsoRepGatDsr", 0, true},
    {u"Uso Racional > Reportes > Gestión de Atenciones > Servicios", u"UsoRepGatPre", 0, true},
    {u"Uso Racional > Reportes > Gestión de Atenciones > Diagnósticos", u"UsoRepGatDia", 0, true},
    {u"Uso Racional > Reportes > Pacientes", u"UsoRepPac", 0, true},
    {u"Uso Racional > Reportes > Diagnósticos", u"UsoRepDia", 0, true},
    {u"Uso Racional > Reportes > Prescriptores", u"UsoRepPsr", 0, true},
    {u"Uso Racional > Reportes > Dispensadores", u"UsoRepDsr", 0, true},
    {u"Uso Racional > Gráficas", u"UsoGra", 0, true},
    {u"BEXO > Reportes > Meses de Existencia Disponible (MED)", u"BexRepMed", 0, true},
    {u"Administración > Registros > Medicamentos NO Esenciales", u"AdmRegMed", 0, true},
    {u"Administración > Registros > Insumos NO Esenciales", u"AdmRegIns", 0, true},
    {u"Administración > Registros > Reactivos NO Esenciales", u"AdmRegRea", 0, true},
    {u"Administración > Registros > Errores y Sugerencias", u"0", 0, true},
    {u"Administración > Clasificaciones > Suministros", u"AdmClaSum", 0, true},
    {u"Administración > Clasificaciones > Servicios", u"AdmClaPre", 0, true},
    {u"Administración > Clasificaciones > Diagnósticos", u"AdmClaDia", 0, true},
    {u"Administración > Clasificaciones > Pacientes", u"AdmClaPac", 0, true},
    {u"Administración > Modificaciones > Usuarios", u"AdmModUsu", 0, true},
    {u"Administración > Modificaciones > Pacientes", u"AdmModPac", 0, true},
    {u"Administración > Modificaciones > Prescriptores", u"AdmModPsr", 0, true},
    {u"Administración > Modificaciones > Dispensadores", u"AdmModDsr", 0, true},
    {u"Administración > Modificaciones > Representantes", u"AdmModRep", 0, true},
    {u"Administración > Modificaciones > Diagnósticos", u"AdmModDia", 0, true},
    {u"Administración > Modificaciones > Proveedores", u"AdmModPro", 0, true},
    {u"Administración > Modificaciones > Receptores", u"AdmModRec", 0, true},
    {u"Administración > Modificaciones > Recetario/Recibo", u"AdmModRre", 0, true},
    {u"Administración > Modificaciones > Servicios Complementarios > Laboratorio", u"AdmModPreLab", 0, true},
    {u"Administración > Modificaciones > Servicios Complementarios > Imágenes y Gabienete", u"AdmModPreIma", 0, true},
    {u"Administración > Modificaciones > Servicios Complementarios > Banco de Sangre", u"AdmModPreSer", 0, true},
    {u"Administración > Modificaciones > Servicios Complementarios > Promoción de la Salud", u"AdmModPrePro", 0, true},
    {u"Administración > Modificaciones > Servicios Complementarios > Traslados de Emergencia", u"AdmModPreTra", 0, true},
    {u"Administración > Modificaciones > Suministros", u"AdmModSum", 0, true},
    {u"Administración > Modificaciones > Lotes", u"AdmModLot", 0, true},
    {u"Administración > Modificaciones > Botiquines", u"0", 0, true},
    {u"Administración > Eliminaciones > Movimiento de Suministros", u"AdmEliMov", 0, true},
    {u"Administración > Eliminaciones > Distribución Interna (Saldo Variable)", u"AdmEliDsv", 0, true},
    {u"Administración > Eliminaciones > Distribución Interna (Saldo Fijo)", u"AdmEliDsf", 0, true},
    {u"Administración > Referencias > Lista de Medicamentos Esenciales", u"AdmRefMed", 0, true},
    {u"Administración > Referencias > Lista de Insumos Esenciales", u"AdmRefIns", 0, true},
    {u"Administración > Referencias > Lista de Reactivos Esenciales", u"AdmRefRea", 0, true},
    {u"Administración > Referencias > Lista de Servicios ", u"AdmRefPrs", 1, true},
    {u"Administración > Referencias > Lista de Servicios ", u"AdmRefPrp", 2, true},
    {u"Administración > Referencias > Lista de Diagnósticos", u"AdmRefDia", 0, true},
    {u"Administración > Referencias > Lista de Establecimientos de Salud", u"AdmRefEst", 0, true},
    {u"Administración > Referencias > Lista de Municipios", u"AdmRefMun", 0, true},
    {u"Administración > Referencias > Lista de Coordinaciones de Red", u"AdmRefCoo", 0, true},
    {u"Administración > Referencias > Lista de Equivalencias", u"AdmRefEqu", 0, true},
    {u"Administración > Modificaciones > Clasificaciones > Suministros", u"AdmModClaSum", 0, false},
    {u"Administración > Modificaciones > Clasificaciones > Servicios", u"AdmModClaPre", 0, false},
    {u"Administración > Modificaciones > Clasificaciones > Diagnósticos", u"AdmModClaDia", 0, false},};

// For example, if NombreFuente1 were "Nivel I", the SelPrePre row would give "Seleccion >
// Servicios > Servicios Nivel I". The same row gives a different path after the name changes.
QString Ruta(const Acceso& a) {
    QString r = QString::fromUtf16(a.ruta);
    if (a.fuente == 1) r += NombreFuente1;
    if (a.fuente == 2) r += NombreFuente2;
    return r;
}

} // namespace

// Keeps table order and skips only the rows marked not offered. The result is what the user's list
// shows, and ObtenerCodigoAccesoDirecto accepts each of its entries.
QStringList RutasAccesoDirecto() {
    QStringList l;
    for (const Acceso& a : kAccesos)
        if (a.ofrecido) l << Ruta(a);
    return l;
}

// "0" is answered before the scan: the scan would find the "Ninguna" row first. The text returned
// here, "Ninguno", matches no row, but ObtenerCodigoAccesoDirecto still turns it back into "0"
// through its fallback.
QString ObtenerRutaAccesoDirecto(const QString& codigo) {
    if (codigo == QLatin1String("0")) return QStringLiteral("Ninguno");
    // "AlmIni" gets this fixed text before the scan reaches its row, so the path shown for it is
    // not the one the offered list holds for the same row.
    if (codigo == QLatin1String("AlmIni")) return QStringLiteral("Almacenamiento > Iniventario Físico Inicial");
    for (const Acceso& a : kAccesos)
        if (codigo == QString::fromUtf16(a.codigo)) return Ruta(a);
    // An unknown code gives the text "0", not an empty string. No row's path is "0", so passing
    // this back to ObtenerCodigoAccesoDirecto gives "0" again.
    return QStringLiteral("0");
}

// Each row's path is rebuilt for the comparison, with the current source names, and the first
// match wins. If the two source names were equal, both services rows of a pair would give the same
// path, and the source-1 row's code would always be returned.
QString ObtenerCodigoAccesoDirecto(const QString& ruta) {
    for (const Acceso& a : kAccesos)
        if (ruta == Ruta(a)) return QString::fromUtf16(a.codigo);
    // Any text that matches no row, including an empty string, an old source name or different
    // letter case, gives "0". "0" is the same code a "Ninguna" choice stores.
    return QStringLiteral("0");
}

} // namespace pluva
