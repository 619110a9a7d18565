/*
 * Counts a month's IMM and REPES lines for the export window's indicators and writes the
 * consolidation file. ExportarConsolidacion closes the program's connection before copying, builds
 * the copy under a scratch name beside the destination, edits only that copy, and copies it to the
 * destination last, reporting progress in three bands.
 */
#include "files/consolidacion.h"

#include <QFile>

#include "core/archivos.h"
#include "core/basedatos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/respaldo.h"
#include "core/rutas.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"

namespace pluva {

int ContarLineasImm(Conexion& db, const QString& tipo, int mes, int anio) {
    QString condicion;
    // Each kind filters SelTip: the Ese kinds take 1 to 3 and the Noe kinds 4 and above, with
    // MedEse/MedNoe 1/4, InsEse/InsNoe 2/5 and ReaEse/ReaNoe 3/6; an unknown kind adds no
    // condition and counts every line.
    if (tipo == QLatin1String("SumEse")) condicion = QStringLiteral("AND a.SelTip < 4 ");
    else if (tipo == QLatin1String("SumNoe")) condicion = QStringLiteral("AND a.SelTip > 3 ");
    else if (tipo == QLatin1String("MedEse")) condicion = QStringLiteral("AND a.SelTip = 1 ");
    else if (tipo == QLatin1String("MedNoe")) condicion = QStringLiteral("AND a.SelTip = 4 ");
    else if (tipo == QLatin1String("InsEse")) condicion = QStringLiteral("AND a.SelTip = 2 ");
    else if (tipo == QLatin1String("InsNoe")) condicion = QStringLiteral("AND a.SelTip = 5 ");
    else if (tipo == QLatin1String("ReaEse")) condicion = QStringLiteral("AND a.SelTip = 3 ");
    else if (tipo == QLatin1String("ReaNoe")) condicion = QStringLiteral("AND a.SelTip = 6 ");
    // The month is matched on IMMNro and the year on GesNro, through the IMM's management period.
    return db.Escalar(QStringLiteral("SELECT count(*) AS Nro FROM TblSeleccion AS a, TblIMM AS b, TblIMMs AS c, TblGestion AS d "
                                     "WHERE a.SelId = b.SelId AND b.IMMId = c.IMMId AND c.GesId = d.GesId ") +
                          condicion + QStringLiteral("AND c.IMMNro = ?1 AND d.GesNro = ?2"),
                      {mes, anio})
        .toInt();
}

int ContarLineasRepes(Conexion& db, int mes, int anio) {
    return db.Escalar(QStringLiteral("SELECT count(*) AS Nro FROM TblPrestacion AS a, TblFOPO AS b, TblFOPOs AS c, TblGestion AS d "
                                     "WHERE a.PreId = b.PreId AND b.FOPOId = c.FOPOId AND c.GesId = d.GesId "
                                     "AND c.FOPONro = ?1 AND d.GesNro = ?2"),
                      {mes, anio})
        .toInt();
}

RevisionMes RevisarMesConsolidacion(Conexion& db, int mes, int anio) {
    RevisionMes r;
    r.imm = ExisteImm(db, mes);
    r.repes = ExisteFopo(db, mes);
    // A quarter closes on months 3, 6, 9 and 12: month 6 asks for the CPT of quarter 6/3 = 2,
    // while month 7 asks for none.
    r.cptNecesario = mes % 3 == 0;
    r.cpt = r.cptNecesario && ExisteCpt(db, mes / 3);
    const char* tipos[] = {"SumEse", "SumNoe", "MedEse", "MedNoe", "InsEse", "InsNoe", "ReaEse", "ReaNoe"};
    // cuentas keeps the order of tipos, with the REPES count last, at index 8.
    for (int i = 0; i < 8; ++i) r.cuentas[i] = ContarLineasImm(db, QString::fromLatin1(tipos[i]), mes, anio);
    r.cuentas[8] = ContarLineasRepes(db, mes, anio);
    return r;
}

bool CodigoEnRedes(Conexion& db, const QString& codigo) {
    return db.Escalar(QStringLiteral("SELECT 1 FROM TblEstablecimientos AS a WHERE a.EstCod = ?1 LIMIT 1"), {codigo}).isValid();
}

// E.g. 50 is light yellow, 51 and 200 orange, 201 red; negative counts are white.
ColorVB BandaNoEsenciales(int cuenta) {
    if (cuenta <= 0) return ColorBlanco;
    if (cuenta <= 50) return ColorAmarilloClaro;
    if (cuenta <= 200) return ColorNaranja;
    return ColorRojo;
}

QString NombreConsolidacion(int anio, const QString& mes, const QString& codigo) {
    return QString::number(anio) + QLatin1Char('-') + mes + QStringLiteral("_ES-") + CodigoEnNombre(codigo);
}

ResultadoCopia ExportarConsolidacion(const QString& destino, const AvisoCopia& aviso, QString* errorCompactacion) {
    if (errorCompactacion) errorCompactacion->clear();
    // Maps a step's 0-100 onto a band of the whole: with desde 30 and ancho 35, p = 50 reports 30
    // + 50*35/100 = 47 (integer division).
    const auto tramo = [&aviso](int desde, int ancho) {
        return [&aviso, desde, ancho](int p) { if (aviso) aviso(desde + p * ancho / 100); };
    };
    const bool cerrada = ModoGestionCerrada;
    // In normal mode the last-use stamp is written into the working database before it is closed
    // and compacted; in closed-period mode only the copy gets it.
    if (!cerrada) {
        Conexion& db = AbrirConexion();
        {
            Transaccion t(db);
            GuardarUltimoRegistro(db);
            t.Confirmar();
        }
        CerrarConexion();
    }
    const QString origen = RutaBaseDatosActual();
    CerrarConexion();
    LiberarConexion();
    if (!cerrada) {
        // A failed compaction is only reported through errorCompactacion; the export continues
        // with the file as it is.
        const ResultadoCopia c = CompactarBaseDatos(origen, RutaPrograma(ArchivoTemporal), tramo(0, 30));
        if (!c.correcto && errorCompactacion) *errorCompactacion = c.error;
    }
    // The scratch copy, made fit to leave, then checked into place.
    const QString borrador = destino + QStringLiteral(".con.tmp");
    // The scratch name is recorded before it is written; when that fails nothing is copied.
    const CopiaAnotada anotada(borrador);
    if (!anotada.Anotada()) return CopiaNoHecha(anotada.Motivo());
    ResultadoCopia r = CopiarBaseDatos(origen, borrador, tramo(30, 35));
    if (!r.correcto) return r;
    try {
        auto db = AbrirConexionArchivo(borrador, false);
        Transaccion t(*db);
        // The passwords are emptied only in the scratch copy, in one transaction with the
        // closed-period stamp; on error the scratch file is removed and only the message is
        // returned.
        db->Ejecutar(QStringLiteral("UPDATE TblUsuarios SET UsuPsw = ''"));
        if (cerrada) GuardarUltimoRegistro(*db);
        t.Confirmar();
    } catch (const ErrorBaseDatos& e) {
        QFile::remove(borrador);
        r = ResultadoCopia{};
        r.error = e.Mensaje();
        return r;
    }
    // The destination is written from the edited copy; the scratch file and its journals are
    // removed whatever the result.
    r = CopiarBaseDatos(borrador, destino, tramo(65, 35));
    QFile::remove(borrador);
    EliminarDiarios(borrador);
    return r;
}

} // namespace pluva
