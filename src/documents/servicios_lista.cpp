/*
 * Lists and deletes complementary-services documents (TblSalidas rows with SalTip 4 to 8). A fixed
 * table maps each window key to its caption, picture, SalTip and the type name shown in the grid.
 * ListarServiciosComplementarios adds the conditions of one search column and returns the newest
 * 50, turning column 6 into a month name. EliminarServiciosComplementarios refuses while
 * ModoSinEliminacion names a mode or the month's services report is saved, and it re-reads the
 * stored date inside a transaction before deleting.
 */
#include "documents/servicios_lista.h"

#include "core/basedatos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "domain/auditoria.h"
#include "domain/fechas_reglas.h"
#include "domain/ids.h"

namespace pluva {

namespace {

// Keys and picture names are read as Latin-1 and captions and type names as UTF-8, for their
// accents. The type name is kept both as given and in lower case.
TipoListaServicios Tipo(const char* clave, const char* titulo, const char* imagen, int salTip, const char* tipo,
                        bool reporte) {
    const QString nombre = QString::fromUtf8(tipo);
    return {QString::fromLatin1(clave), QString::fromUtf8(titulo), QString::fromLatin1(imagen), salTip, nombre,
            nombre.toLower(), reporte};
}

const std::vector<TipoListaServicios>& Tipos() {
    // Each SalTip appears twice: once as a report list (reporte true, "UsoRepPre…") and once for
    // the modification window ("AdmModPre…").
    static const std::vector<TipoListaServicios> tipos = {
        Tipo("UsoRepPreLab", "Lista de Reportes (Laboratorio)", "OtrLisPrcLab.jpg", 4, "Laboratorio", true),
        Tipo("UsoRepPreIma", "Lista de Reportes (Imágenes y Gabinete)", "OtrLisPrcIma.jpg", 5, "Imágenes y Gabinete", true),
        Tipo("UsoRepPreSer", "Lista de Reportes (Banco de Sangre)", "OtrLisPrcSer.jpg", 6, "Banco de Sangre", true),
        Tipo("UsoRepPrePro", "Lista de Reportes (Promoción de la Salud)", "OtrLisPrcPro.jpg", 8, "Promoción de la Salud", true),
        Tipo("UsoRepPreTra", "Lista de Reportes (Traslados de Emergencia)", "OtrLisPrcTra.jpg", 7, "Traslados de Emergencia",
             true),
        Tipo("AdmModPreLab", "Servicios Complementarios de Laboratorio", "OtrModPrcLab.jpg", 4, "Laboratorio", false),
        Tipo("AdmModPreIma", "Servicios Complementarios de Imágenes y Gabinete", "OtrModPrcIma.jpg", 5, "Imágenes y Gabinete",
             false),
        Tipo("AdmModPreSer", "Servicios Complementarios de Banco de Sangre", "OtrModPrcSer.jpg", 6, "Banco de Sangre", false),
        Tipo("AdmModPrePro", "Servicios Complementarios de Promoción de la Salud", "OtrModPrcPro.jpg", 8,
             "Promoción de la Salud", false),
        Tipo("AdmModPreTra", "Servicios Complementarios de Traslados de Emergencia", "OtrModPrcTra.jpg", 7,
             "Traslados de Emergencia", false),
    };
    return tipos;
}

} // namespace

const TipoListaServicios* BuscarListaServicios(const QString& clave) {
    for (const auto& t : Tipos())
        if (t.clave == clave) return &t;
    // An unknown key gives nullptr.
    return nullptr;
}

const QStringList& ColumnasBusquedaServicios() {
    static const QStringList columnas = {QStringLiteral("Nº"),       QStringLiteral("Nº Documento"),
                                         QStringLiteral("F. / Reposición"), QStringLiteral("Programa"),
                                         QStringLiteral("Representante"),   QStringLiteral("Fecha")};
    return columnas;
}

// Only these two columns search by three boxes (the name parts or the date parts); the others take
// one text.
bool TresCajasServicios(const QString& columna) {
    return columna == QLatin1String("Representante") || columna == QLatin1String("Fecha");
}

FilasLista ListarServiciosComplementarios(Conexion& db, const TipoListaServicios& t, const BusquedaLista& b) {
    // The placeholders bind in order: the first ? puts the type name into grid column 3 and the
    // second filters by SalTip. SalFch is selected twice: column 6 is replaced by the month name
    // and column 8 keeps the date.
    Sentencia s{QStringLiteral("SELECT a.SalId, a.SalNro, a.SalDoc, ?, c.FinSgs, d.PrgSgs, a.SalFch, "
                               "COALESCE(b.RepNom, '') || ' ' || COALESCE(b.RepApe, '') || ' ' || COALESCE(b.RepApm, ''), "
                               "a.SalFch, a.RepId, a.ObsId, a.FinId, a.PrgId "
                               "FROM TblSalidas AS a, TblRepresentantes AS b, TblFinanciamiento AS c, TblProgramas AS d "
                               "WHERE a.SalTip = ? AND a.SalId > 0 AND a.RepId = b.RepId AND a.FinId = c.FinId "
                               "AND a.PrgId = d.PrgId "),
                {t.tipo, t.salTip}};
    // A column name not matched below adds no condition, and the search then lists the same rows
    // as no search.
    if (b.activa) {
        Condiciones w;
        const QString& col = b.columna;
        if (col == QStringLiteral("Nº")) w.Prefijo(QStringLiteral("a.SalNro"), b.texto);
        else if (col == QStringLiteral("Nº Documento")) w.Prefijo(QStringLiteral("a.SalDoc"), b.texto);
        else if (col == QStringLiteral("F. / Reposición")) w.Prefijo(QStringLiteral("c.FinSgs"), b.texto);
        else if (col == QLatin1String("Programa")) w.Prefijo(QStringLiteral("d.PrgSgs"), b.texto);
        else if (col == QLatin1String("Representante"))
            PrefijosNombre(w, QStringLiteral("b.RepNom"), QStringLiteral("b.RepApe"), QStringLiteral("b.RepApm"), b);
        else if (col == QLatin1String("Fecha")) PrefijosFecha(w, QStringLiteral("a.SalFch"), b);
        Agregar(s, w);
    }
    // A search only narrows the rows: the list is still capped at the 50 newest by SalId.
    s.sql += QStringLiteral("ORDER BY a.SalId DESC LIMIT 50");
    FilasLista filas = LeerFilas(db, s, ColumnasListaServicios);
    // Column 6: the month of the date, by name.
    for (QStringList& f : filas) f[6] = NombreMes(TextoAFecha(f[8]).month());
    return filas;
}

// An invalid date counts as no saved report, so deletion is not blocked by it.
bool ReporteServiciosGuardado(Conexion& db, const QDate& fecha) { return fecha.isValid() && ExisteFopo(db, fecha.month()); }

QString ModoSinEliminacion() {
    // A closed year is reported before restriction 12; an empty text means deletion is allowed.
    if (ModoGestionCerrada) return QStringLiteral("GESTIONES CERRADAS");
    if (RestriccionActual == 12) return QStringLiteral("REPORTES");
    return QString();
}

// Returns false, having deleted nothing, when a mode blocks deletion or the report of the stored
// month is saved.
bool EliminarServiciosComplementarios(Conexion& db, const ServicioEliminado& s) {
    if (!ModoSinEliminacion().isEmpty()) return false;
    Transaccion t(db);
    // The stored date and number decide (the list may have been open for a while).
    bool existe = false;
    QDate fecha = s.fecha;
    qint64 numero = s.salNro;
    {
        Consulta q = db.Consultar(QStringLiteral("SELECT a.SalFch, a.SalNro FROM TblSalidas AS a WHERE a.SalId = ? LIMIT 1"),
                                  {s.salId});
        // When the row is already gone, the caller's date and number are used: the deletes below
        // still run, but no audit entry is written.
        if ((existe = q.Siguiente())) {
            fecha = IsoAFecha(q.Texto(0));
            numero = q.Entero(1);
        }
    }
    if (ReporteServiciosGuardado(db, fecha)) return false;
    // The movements and the service and diagnosis relations are deleted before the header row, all
    // by the same SalId.
    for (const char* tabla : {"TblMovimiento", "TblRelSalPre", "TblRelSalDia", "TblSalidas"})
        db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE SalId = ?").arg(QLatin1String(tabla)), {s.salId});
    // The audit entry names the kind as "Salidas (PC-<type>)" and records the stored number.
    if (existe)
        RegistrarModificacion(db, GenerarIdModificacion(db), QStringLiteral("Salidas (PC-") + s.tipo + QStringLiteral(")"),
                              QStringLiteral("Eliminación"), QString::number(numero));
    // Commits only after every delete and the audit entry have run.
    t.Confirmar();
    return true;
}

} // namespace pluva
