/*
 * Builds the six supply lists once (medicines, supplies and reagents, each essential and
 * non-essential) and looks them up by window key or SelTip. It also reads and writes TblSeleccion
 * for those lists. Listings build a Sentencia, append any search conditions through
 * seleccion::Agregar and turn the rows into text with Filas. Adding and removing a supply each run
 * inside EnTransaccion, which stamps the last use only when something was written. Adding can also
 * move the stage from 2 to 3 through EtapaPrimeraSeleccion. Permission combines the current stage
 * profile with ModoGestionCerrada.
 */
#include "catalog/seleccion.h"

#include "catalog/seleccion_filtro_interno.h"
#include "core/basedatos.h"
#include "core/contexto.h"
#include "domain/conteos.h"
#include "domain/existencias.h"
#include "domain/ids.h"
#include "domain/restriccion.h"

namespace pluva {

using seleccion::Condiciones;
using seleccion::Sentencia;
using seleccion::EnTransaccion;
using seleccion::EtapaPrimeraSeleccion;
using seleccion::Filas;

namespace {

// %1 is the lower-case plural and is used twice; %2 is the menu word. For example, ("insumos",
// "Insumos") points to "Administración > Registros > Insumos NO Esenciales".
QString NotaNoEsenciales(const QString& plural, const QString& menu) {
    return QStringLiteral("No hay registros de %1 no esenciales.\n\nNOTA:\nPara registrar %1 no esenciales ir a: \n"
                          "Administración > Registros > %2 NO Esenciales.")
        .arg(plural, menu);
}

std::vector<ListaSuministros> CrearListas() {
    // Each call makes one list. Both the essential and the non-essential variant of a family use
    // the same family words; only the class word, the table and the empty-catalogue message
    // differ.
    auto lista = [](int tipo, const char* clave, const char* familia, const char* familiaTitulo, bool esencial,
                    const char* tabla, const char* prefijo, const char* opcion) {
        const QString f = QString::fromUtf8(familia);
        const QString ft = QString::fromUtf8(familiaTitulo);
        const QString clase = esencial ? QStringLiteral("Esenciales") : QStringLiteral("NO Esenciales");
        ListaSuministros l;
        l.tipo = tipo;
        l.clave = QString::fromLatin1(clave);
        // The family title appears twice, e.g. "Selección > Insumos > Insumos NO Esenciales" for
        // the non-essential supplies list.
        l.titulo = QStringLiteral("Selección > %1 > %1 %2").arg(ft, clase);
        l.imagen = QStringLiteral("\\Imagenes\\") + l.clave + QStringLiteral(".jpg");
        l.tituloModal = QStringLiteral("Seleccionar > %1 %2").arg(ft, clase);
        // The modal picture puts "Otr" before the key, so SelMedEse gives
        // \Imagenes\OtrSelMedEse.jpg next to \Imagenes\SelMedEse.jpg.
        l.imagenModal = QStringLiteral("\\Imagenes\\Otr") + l.clave + QStringLiteral(".jpg");
        l.tabla = QString::fromLatin1(tabla);
        l.prefijo = QString::fromLatin1(prefijo);
        l.opcionNombre = QString::fromUtf8(opcion);
        // An empty essential catalogue has no registration hint; an empty non-essential one points
        // the user to the menu where those records are entered.
        l.vacioCatalogo = esencial ? QStringLiteral("El Sistema PLUVA no tiene la actualización de %1 esenciales.").arg(f)
                                   : NotaNoEsenciales(f, ft);
        l.vacioBusqueda = QStringLiteral("No hay %1 con esa búsqueda.").arg(f);
        return l;
    };
    // ListasSuministros hands the lists out in this order, which is not SelTip order. Tipos 1–3
    // are essential and 4–6 non-essential, and the reports rely on that split when they test
    // SelTip < 4.
    return {
        lista(1, "SelMedEse", "medicamentos", "Medicamentos", true, "TblMedicamentos", "Med", "Medicamento"),
        lista(4, "SelMedNoe", "medicamentos", "Medicamentos", false, "TblMedicamentosNoe", "Med", "Medicamento"),
        lista(2, "SelInsEse", "insumos", "Insumos", true, "TblInsumos", "Ins", "Insumo"),
        lista(5, "SelInsNoe", "insumos", "Insumos", false, "TblInsumosNoe", "Ins", "Insumo"),
        lista(3, "SelReaEse", "reactivos", "Reactivos", true, "TblReactivos", "Rea", "Reactivo"),
        lista(6, "SelReaNoe", "reactivos", "Reactivos", false, "TblReactivosNoe", "Rea", "Reactivo"),
    };
}

} // namespace

const std::vector<ListaSuministros>& ListasSuministros() {
    // The vector is built on the first call and never changed afterwards, so the pointers the
    // lookups below return stay valid.
    static const std::vector<ListaSuministros> listas = CrearListas();
    return listas;
}

// Linear search over the six entries. Returns null when no list has the key, so callers must check
// the result.
const ListaSuministros* ListaSuministrosPorClave(const QString& clave) {
    for (const auto& l : ListasSuministros())
        if (l.clave == clave) return &l;
    return nullptr;
}

// Returns null for any tipo outside 1…6.
const ListaSuministros* ListaSuministrosPorTipo(int tipo) {
    for (const auto& l : ListasSuministros())
        if (l.tipo == tipo) return &l;
    return nullptr;
}

QString VacioBusquedaSeleccionados() { return QStringLiteral("No hay suministros con esa búsqueda."); }

std::vector<QStringList> ListarCatalogoSuministros(Conexion& db, int tipo, const BusquedaLista* busqueda) {
    const ListaSuministros* l = ListaSuministrosPorTipo(tipo);
    // An unknown kind returns no rows without querying the database.
    if (!l) return {};
    // Column names come from the alias and the prefix. For example, tipo 2 gives a.InsCod,
    // a.InsNom, a.InsFof and a.InsCon read from TblInsumos.
    const QString p = QStringLiteral("a.") + l->prefijo;
    Sentencia s;
    // "WHERE 1 = 1" lets every appended condition start with AND. The trailing space keeps the
    // next fragment separate.
    s.sql = QStringLiteral("SELECT %1Cod, %1Nom, %1Fof, %1Con FROM %2 AS a WHERE 1 = 1 ").arg(p, l->tabla);
    if (busqueda) {
        Condiciones c;
        // A column text that matches neither branch adds no condition here.
        if (busqueda->columna == QStringLiteral("Código")) {
            c.Prefijo(p + QStringLiteral("Cod"), busqueda->texto);
        } else if (busqueda->columna == l->opcionNombre) {
            c.Prefijo(p + QStringLiteral("Nom"), busqueda->texto1);
            c.Prefijo(p + QStringLiteral("Fof"), busqueda->texto2);
            c.Prefijo(p + QStringLiteral("Con"), busqueda->texto3);
        }
        seleccion::Agregar(s, c);
    }
    s.sql += QStringLiteral("ORDER BY %1Nom COLLATE ES, %1Fof COLLATE ES, %1Con COLLATE ES").arg(p);
    // The cap applies only to the first listing; any search lists every match.
    if (!busqueda) s.sql += QStringLiteral(" LIMIT 50");
    // 4 equals the number of selected columns, and Filas reads exactly that many fields per row.
    return Filas(db, s, 4);
}

// The kind is bound as a parameter rather than chosen by table, and only active rows (SelAct = 1)
// are listed. The first field is SelId, which QuitarSuministro takes.
std::vector<QStringList> ListarSuministrosSeleccionados(Conexion& db, int tipo, const BusquedaLista* busqueda) {
    Sentencia s;
    s.sql = QStringLiteral("SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a "
                           "WHERE a.SelTip = ? AND a.SelAct = 1 ");
    s.parametros << tipo;
    if (busqueda) {
        Condiciones c;
        if (busqueda->columna == QStringLiteral("Código")) {
            c.Prefijo(QStringLiteral("a.SelCod"), busqueda->texto);
        } else if (busqueda->columna == QLatin1String("Suministro")) {
            c.Prefijo(QStringLiteral("a.SelNom"), busqueda->texto1);
            c.Prefijo(QStringLiteral("a.SelFof"), busqueda->texto2);
            c.Prefijo(QStringLiteral("a.SelCon"), busqueda->texto3);
        }
        seleccion::Agregar(s, c);
    }
    // SelId closes the sort, so rows with equal texts keep a fixed order.
    s.sql += QStringLiteral("ORDER BY a.SelNom COLLATE ES, a.SelFof COLLATE ES, a.SelCon COLLATE ES, a.SelId");
    return Filas(db, s, 5);
}

// Each SelTip maps to its own counter; any other value gives 0.
int ContarSuministrosSeleccionados(Conexion& db, int tipo) {
    switch (tipo) {
    case 1: return ContarMedicamentosEsenciales(db);
    case 2: return ContarInsumosEsenciales(db);
    case 3: return ContarReactivosEsenciales(db);
    case 4: return ContarMedicamentosNoEsenciales(db);
    case 5: return ContarInsumosNoEsenciales(db);
    case 6: return ContarReactivosNoEsenciales(db);
    default: return 0;
    }
}

CambioSeleccion AgregarSuministro(Conexion& db, int tipo, const FilaSuministro& fila, bool registrarEtapa) {
    return EnTransaccion(db, [&] {
        CambioSeleccion r;
        // An active row of the same code and kind is refused first. YaSeleccionado is not a
        // written state, so EnTransaccion adds no last-use stamp.
        if (ExisteRegistro(db, QStringLiteral("TblSeleccion As a"), {{QStringLiteral("a.SelCod"), fila.codigo}},
                           {{QStringLiteral("a.SelTip"), tipo}, {QStringLiteral("a.SelAct"), 1}})) {
            r.estado = EstadoCambio::YaSeleccionado;
            return r;
        }
        // A row already stored for the code is reused: its id comes back in r.id, and only that id
        // and 1 are passed on, not the kind or the texts.
        if (ExisteSuministro(db, fila.codigo, &r.id)) {
            r.estado = EstadoCambio::Reactivado;
            GuardarEstadoSuministro(db, r.id, 1);
        } else {
            // A new id is the highest SelId plus one, e.g. 57 after 56. The read and the insert
            // share the open transaction.
            r.id = CargarUltimoId(db, QStringLiteral("SELECT a.SelId AS Id FROM TblSeleccion AS a ORDER BY 1 DESC LIMIT 1")) + 1;
            r.estado = EstadoCambio::Agregado;
            RegistrarSuministro(db, r.id, tipo, fila.codigo, fila.nombre, fila.forma, fila.concentracion);
        }
        // The stage step runs only when the caller asks for it, and at any stage other than 2 it
        // writes nothing and reports false.
        if (registrarEtapa) r.etapaRegistrada = EtapaPrimeraSeleccion(db);
        return r;
    });
}

CambioSeleccion QuitarSuministro(Conexion& db, int selId) {
    return EnTransaccion(db, [&] {
        CambioSeleccion r;
        r.id = selId;
        // Store stock is checked before kit stock, so a supply with both reports SaldoAlmacen.
        if (TieneExistenciasAlmacen(db, selId)) {
            r.estado = EstadoCambio::SaldoAlmacen;
        } else if (TieneExistenciasBotiquines(db, selId)) {
            r.estado = EstadoCambio::SaldoBotiquin;
        } else {
            // The row is deactivated (state 0) rather than deleted, which is why AgregarSuministro
            // can later reactivate it under the same id.
            GuardarEstadoSuministro(db, selId, 0);
            r.estado = EstadoCambio::Quitado;
        }
        return r;
    });
}

bool RegistrarPrimeraSeleccion(Conexion& db) {
    // Returns false without touching the database unless the stage is 2.
    if (RestriccionActual != 2) return false;
    // The stage step gets its own transaction without a last-use stamp. ConEtapaRestaurada wraps
    // it as it wraps EnTransaccion.
    ConEtapaRestaurada([&] {
        Transaccion t(db);
        EtapaPrimeraSeleccion(db);
        t.Confirmar();
    });
    return true;
}

bool PerfilPermiteSeleccion(int restriccion) {
    // Only 2–7 and 9–11 pass: for example, 8 gives false, 9 gives true, and 12 gives false.
    return (restriccion >= 2 && restriccion <= 7) || (restriccion >= 9 && restriccion <= 11);
}

// A closed management period forbids changes whatever the stage.
bool SeleccionPermitida() { return !ModoGestionCerrada && PerfilPermiteSeleccion(RestriccionActual); }

} // namespace pluva
