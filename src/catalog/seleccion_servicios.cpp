/*
 * Reads and changes the facility's selection of services, health programmes and medicine kits. The
 * list functions build a Sentencia from a base statement, add the pane's search through the
 * Condicion helpers, append the order, and read a fixed number of columns with Filas. Each Agregar
 * and Quitar runs its checks and writes inside one EnTransaccion call and reports the result as a
 * CambioSeleccion. Programme changes then run VerificarProgramasPrestaciones outside that
 * transaction, and only when the result reports a write.
 */
#include "catalog/seleccion_servicios.h"

#include <functional>

#include "catalog/seleccion_filtro_interno.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/catalogo_dominio.h"
#include "domain/conteos.h"
#include "domain/establecimiento.h"
#include "domain/existencias.h"
#include "domain/ids.h"
#include "schema/archivos_intercambio.h"

namespace pluva {

using seleccion::Condiciones;
using seleccion::EnTransaccion;
using seleccion::EtapaPrimeraSeleccion;
using seleccion::Filas;
using seleccion::Sentencia;

namespace {

// The search of a service pane: "Código" and "Nivel" on the single box, "Servicio" on the
// three boxes (name, group, type).
void CondicionServicio(Sentencia& s, const BusquedaLista* b, const QString& codigo, const QString& nombre,
                       const QString& grupo, const QString& tipo, const QString& nivel) {
    // A null search is the first listing, so no condition is added.
    if (!b) return;
    Condiciones c;
    // "Código" is a prefix of the code, "Servicio" is three prefixes (name, group and type, one
    // per box), and "Nivel" must match the whole acronym. Any other column name adds no condition
    // of its own.
    if (b->columna == QStringLiteral("Código")) {
        c.Prefijo(codigo, b->texto);
    } else if (b->columna == QLatin1String("Servicio")) {
        c.Prefijo(nombre, b->texto1);
        c.Prefijo(grupo, b->texto2);
        c.Prefijo(tipo, b->texto3);
    } else if (b->columna == QLatin1String("Nivel")) {
        c.Exacta(nivel, b->texto);
    }
    seleccion::Agregar(s, c);
}

// The search of a programme or kit pane: the single box on the chosen column.
void CondicionSimple(Sentencia& s, const BusquedaLista* b, const QString& opcionNombre, const QString& id,
                     const QString& nombre, const QString& siglas) {
    if (!b) return;
    Condiciones c;
    // The numeric id is cast to text so that a prefix of its digits can match. For example, typing
    // "12" matches ids 12, 120 and 1234.
    if (b->columna == QStringLiteral("Código")) c.Prefijo(QStringLiteral("CAST(%1 AS TEXT)").arg(id), b->texto);
    else if (b->columna == opcionNombre) c.Prefijo(nombre, b->texto);
    else if (b->columna == QLatin1String("Siglas")) c.Prefijo(siglas, b->texto);
    seleccion::Agregar(s, c);
}

// A programme or kit list ("Prg" / "Bqs"): the statement's start, its search, its order.
std::vector<QStringList> ListaSimple(Conexion& db, const QString& inicio, const QString& opcionNombre,
                                     const QString& p, const BusquedaLista* b, int columnas) {
    // `p` is the column stem ("Prg" or "Bqs"), so "a.%1Id" becomes a.PrgId or a.BqsId. Unlike the
    // service lists, this adds no LIMIT, with or without a search.
    Sentencia s{inicio, {}};
    CondicionSimple(s, b, opcionNombre, QStringLiteral("a.%1Id").arg(p), QStringLiteral("a.%1Nom").arg(p),
                    QStringLiteral("a.%1Sgs").arg(p));
    // Names are compared with the ES collation, and the id breaks ties between equal names so
    // their order is stable.
    s.sql += QStringLiteral("ORDER BY a.%1Nom COLLATE ES, a.%1Id").arg(p);
    return Filas(db, s, columnas);
}

// A programme or kit made active: refused when it is active already or `limite` says so.
CambioSeleccion Activar(Conexion& db, const QString& tabla, const QString& p, int id, bool registrarEtapa,
                        const std::function<bool()>& limite, void (*guardar)(Conexion&, int, int)) {
    return EnTransaccion(db, [&] {
        CambioSeleccion c;
        c.id = id;
        // The " As a" alias lets the "a.PrgId" / "a.PrgAct" style columns resolve against either
        // table.
        if (ExisteRegistro(db, tabla + QStringLiteral(" As a"), {},
                           {{QStringLiteral("a.%1Id").arg(p), id}, {QStringLiteral("a.%1Act").arg(p), 1}})) {
            c.estado = EstadoCambio::YaSeleccionado;
            return c;
        }
        // The limit is checked only after the active check, so re-adding an active programme when
        // the maximum is reached reports YaSeleccionado, not Limite. An empty std::function (as
        // kits pass) never refuses.
        if (limite && limite()) {
            c.estado = EstadoCambio::Limite;
            return c;
        }
        guardar(db, id, 1);
        c.estado = EstadoCambio::Agregado;
        // The stage is recorded only on a real write and only when the caller asks for it.
        if (registrarEtapa) c.etapaRegistrada = EtapaPrimeraSeleccion(db);
        return c;
    });
}

// The version rows of the lists every facility holds (parameters, essential lists,
// services of source 1, diagnoses, networks, equivalences, supervision). A programme whose
// id equals one of them has no version row of its own that could be told apart.
bool EsVersionListaFija(int actId) {
    // Compares the id against the version id of each fixed list. One match is enough to keep
    // QuitarPrograma from deleting that shared version row.
    for (TipoActualizacion t :
         {TipoActualizacion::Parametros, TipoActualizacion::Medicamentos, TipoActualizacion::Insumos,
          TipoActualizacion::Reactivos, TipoActualizacion::ServiciosFuente1, TipoActualizacion::Diagnosticos,
          TipoActualizacion::Redes, TipoActualizacion::Equivalencias, TipoActualizacion::Supervision})
        if (IdVersionActualizacion(t) == actId) return true;
    return false;
}

} // namespace

QString VacioCatalogoServicios() {
    return QStringLiteral("El Sistema PLUVA no tiene la actualización de la lista de servicios.");
}
QString VacioBusquedaServicios() { return QStringLiteral("No hay servicios con esa búsqueda."); }

// ---------------------------------------------------------------- services

std::vector<QStringList> ListarCatalogoServicios(Conexion& db, int finId, int prgId, const BusquedaLista* busqueda) {
    // The catalogue row must match its group, type and level, and both source and programme are
    // bound, so the same code under another programme is not listed.
    Sentencia s;
    s.sql = QStringLiteral("SELECT a.PreCod, a.PreNom, b.GruNom, c.TipNom, d.NivSgs "
                           "FROM TblPrestaciones AS a, TblGrupos AS b, TblTipos AS c, TblNiveles AS d "
                           "WHERE a.GruCod = b.GruCod AND a.TipCod = c.TipCod AND a.NivCod = d.NivCod "
                           "AND a.FinId = ? AND a.PrgId = ? ");
    s.parametros << finId << prgId;
    CondicionServicio(s, busqueda, QStringLiteral("a.PreCod"), QStringLiteral("a.PreNom"), QStringLiteral("b.GruNom"),
                      QStringLiteral("c.TipNom"), QStringLiteral("d.NivSgs"));
    s.sql += QStringLiteral("ORDER BY a.PreNom COLLATE ES, a.PreCod");
    // Only the first listing is capped at 50 rows; a search returns every match.
    if (!busqueda) s.sql += QStringLiteral(" LIMIT 50");
    return Filas(db, s, 5);
}

std::vector<QStringList> ListarServiciosSeleccionados(Conexion& db, int finId, int prgId,
                                                      const BusquedaLista* busqueda) {
    Sentencia s;
    // The selected row and its catalogue row must share the code, source and programme. A selected
    // code the catalogue no longer holds for that pair is not shown.
    s.sql = QStringLiteral("SELECT a.PreId, a.PreCod, b.PreNom, c.GruNom, d.TipNom, e.NivSgs "
                           "FROM TblPrestacion AS a, TblPrestaciones AS b, TblGrupos AS c, TblTipos AS d, TblNiveles AS e "
                           "WHERE a.PreAct = 1 AND a.PreCod = b.PreCod AND b.GruCod = c.GruCod AND b.TipCod = d.TipCod "
                           "AND b.NivCod = e.NivCod AND a.FinId = ? AND a.PrgId = ? AND b.FinId = ? AND b.PrgId = ? ");
    // The four values follow the placeholders in order: the selection's source and programme, then
    // the catalogue's.
    s.parametros << finId << prgId << finId << prgId;
    CondicionServicio(s, busqueda, QStringLiteral("a.PreCod"), QStringLiteral("b.PreNom"), QStringLiteral("c.GruNom"),
                      QStringLiteral("d.TipNom"), QStringLiteral("e.NivSgs"));
    s.sql += QStringLiteral("ORDER BY b.PreNom COLLATE ES, a.PreId");
    if (!busqueda) s.sql += QStringLiteral(" LIMIT 50");
    // Six columns, with PreId first, so the grid can identify the row to remove.
    return Filas(db, s, 6);
}

CambioSeleccion AgregarServicio(Conexion& db, const QString& codigo, const QString& nombre, int finId, int prgId,
                                bool conRelacionados, bool registrarEtapa) {
    return EnTransaccion(db, [&] {
        CambioSeleccion r;
        // Only an active row with the same code, source and programme refuses the addition.
        if (ExisteRegistro(db, QStringLiteral("TblPrestacion As a"), {{QStringLiteral("a.PreCod"), codigo}},
                           {{QStringLiteral("a.FinId"), finId},
                            {QStringLiteral("a.PrgId"), prgId},
                            {QStringLiteral("a.PreAct"), 1}})) {
            r.estado = EstadoCambio::YaSeleccionado;
            return r;
        }
        // ExistePrestacion fills r.id with the id of the existing (inactive) row. That row is
        // reactivated, and its PreId and name are kept.
        if (ExistePrestacion(db, codigo, finId, prgId, &r.id)) {
            r.estado = EstadoCambio::Reactivado;
            GuardarEstadoPrestacion(db, r.id, 1);
        } else {
            // The new id is the highest PreId plus one. For example, if the highest is 37, the new
            // row gets 38.
            r.id = CargarUltimoId(db, QStringLiteral("SELECT a.PreId AS Id FROM TblPrestacion AS a ORDER BY 1 DESC LIMIT 1")) + 1;
            r.estado = EstadoCambio::Agregado;
            RegistrarPrestacion(db, r.id, codigo, nombre, finId, prgId);
            if (conRelacionados) {
                // The last SelId is read again before each call, so the supplies step starts from
                // whatever the medicines step has already added.
                const QString ultimo = QStringLiteral("SELECT a.SelId AS Id FROM TblSeleccion AS a ORDER BY 1 DESC LIMIT 1");
                r.medicamentos = AgregarMedicamentosRelacionados(db, CargarUltimoId(db, ultimo), codigo);
                r.insumos = AgregarInsumosRelacionados(db, CargarUltimoId(db, ultimo), codigo);
            }
        }
        // Reached only after a reactivation or an addition; the YaSeleccionado path has already
        // returned.
        if (registrarEtapa) r.etapaRegistrada = EtapaPrimeraSeleccion(db);
        return r;
    });
}

// No guard is checked: PreAct is set to 0 whatever the row's current state.
CambioSeleccion QuitarServicio(Conexion& db, int preId) {
    return EnTransaccion(db, [&] {
        CambioSeleccion r;
        r.id = preId;
        GuardarEstadoPrestacion(db, preId, 0);
        r.estado = EstadoCambio::Quitado;
        return r;
    });
}

// ---------------------------------------------------------------- programmes

std::vector<QStringList> ListarCatalogoProgramas(Conexion& db, const BusquedaLista* busqueda) {
    return ListaSimple(db,
                       QStringLiteral("SELECT a.PrgId, a.PrgNom, a.PrgSgs, a.PrgTip, a.PrgTip FROM TblProgramas AS a "
                                      "WHERE a.PrgTip > 1 "),
                       QStringLiteral("Programa"), QStringLiteral("Prg"), busqueda, 5);
}

std::vector<QStringList> ListarProgramasSeleccionados(Conexion& db, const BusquedaLista* busqueda) {
    return ListaSimple(db,
                       QStringLiteral("SELECT a.PrgId, a.PrgId, a.PrgNom, a.PrgSgs, a.PrgTip, a.PrgTip FROM TblProgramas AS a "
                                      "WHERE a.PrgTip > 1 AND a.PrgAct = 1 "),
                       QStringLiteral("Programa"), QStringLiteral("Prg"), busqueda, 6);
}

CambioSeleccion AgregarPrograma(Conexion& db, int prgId, bool registrarEtapa) {
    // The count passed is "Tod". The programme is refused once that count reaches MaximoProgramas.
    CambioSeleccion r = Activar(db, QStringLiteral("TblProgramas"), QStringLiteral("Prg"), prgId, registrarEtapa,
                                [&db] { return ContarProgramas(db, QStringLiteral("Tod")) >= MaximoProgramas; },
                                GuardarEstadoPrograma);
    if (r.Escrito()) VerificarProgramasPrestaciones(db);
    return r;
}

// Stock is checked first, so a programme with both stock and active services reports SaldoAlmacen.
EstadoCambio RevisarQuitarPrograma(Conexion& db, int prgId) {
    if (TieneExistenciasPrograma(db, prgId)) return EstadoCambio::SaldoAlmacen;
    if (ExistenPrestacionesPrograma(db, prgId)) return EstadoCambio::ServiciosActivos;
    return EstadoCambio::Quitado;
}

CambioSeleccion QuitarPrograma(Conexion& db, int prgId) {
    // An id of zero or below is refused with an exception before any transaction opens.
    if (prgId <= 0) throw ErrorBaseDatos(QStringLiteral("Programa de salud no válido."));
    CambioSeleccion r = EnTransaccion(db, [&] {
        CambioSeleccion c;
        c.id = prgId;
        // The guards run again inside the transaction, so a change made since the user was asked
        // is still caught, and nothing is written.
        c.estado = RevisarQuitarPrograma(db, prgId);
        if (c.estado != EstadoCambio::Quitado) return c;
        GuardarEstadoPrograma(db, prgId, 0);
        if (!EsVersionListaFija(prgId))
            db.Ejecutar(QStringLiteral("DELETE FROM TblActualizaciones WHERE ActId = ?"), {prgId});
        // Only rows of source 2 under this programme are deleted. The relation tables go before
        // TblPrestaciones, whose services they refer to.
        for (const char* tabla : {"TblRelPreMed", "TblRelPreIns", "TblPrestaciones"})
            db.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE FinId = 2 AND PrgId = ?").arg(QString::fromLatin1(tabla)),
                        {prgId});
        return c;
    });
    // Runs after the transaction, and only when the result reports a write.
    if (r.Escrito()) VerificarProgramasPrestaciones(db);
    return r;
}

// ---------------------------------------------------------------- kits

std::vector<QStringList> ListarCatalogoBotiquines(Conexion& db, const BusquedaLista* busqueda) {
    // BqsSgs is repeated so the kit panes keep the service panes' shape: five columns in the
    // catalogue, and six in the selected list with the id twice.
    return ListaSimple(db,
                       QStringLiteral("SELECT a.BqsId, a.BqsNom, a.BqsSgs, a.BqsSgs, a.BqsSgs FROM TblBotiquines AS a "
                                      "WHERE a.BqsId > 0 "),
                       QStringLiteral("Botiquín"), QStringLiteral("Bqs"), busqueda, 5);
}

std::vector<QStringList> ListarBotiquinesSeleccionados(Conexion& db, const BusquedaLista* busqueda) {
    return ListaSimple(db,
                       QStringLiteral("SELECT a.BqsId, a.BqsId, a.BqsNom, a.BqsSgs, a.BqsSgs, a.BqsSgs FROM TblBotiquines AS a "
                                      "WHERE a.BqsId > 0 AND a.BqsAct = 1 "),
                       QStringLiteral("Botiquín"), QStringLiteral("Bqs"), busqueda, 6);
}

CambioSeleccion AgregarBotiquin(Conexion& db, int bqsId, bool registrarEtapa) {
    // Kits pass an empty limit, so they have no maximum count.
    return Activar(db, QStringLiteral("TblBotiquines"), QStringLiteral("Bqs"), bqsId, registrarEtapa, {},
                   GuardarEstadoBotiquin);
}

EstadoCambio RevisarQuitarBotiquin(Conexion& db, int bqsId) {
    return TieneExistenciasBotiquin(db, bqsId) ? EstadoCambio::SaldoBotiquin : EstadoCambio::Quitado;
}

CambioSeleccion QuitarBotiquin(Conexion& db, int bqsId) {
    return EnTransaccion(db, [&] {
        CambioSeleccion c;
        c.id = bqsId;
        c.estado = RevisarQuitarBotiquin(db, bqsId);
        // BqsAct is written only when the guard allows; otherwise the guard's state is returned
        // unchanged.
        if (c.estado == EstadoCambio::Quitado) GuardarEstadoBotiquin(db, bqsId, 0);
        return c;
    });
}

} // namespace pluva
