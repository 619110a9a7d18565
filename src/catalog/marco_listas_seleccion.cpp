/*
 * Drives the two-grid selection frame. EditorLista binds the frame's load, add and remove
 * callbacks to its own methods, and each subclass fills the catalogue grid and the selection grid
 * and writes changes through the selection functions. A full load clears both grids and then fills
 * the catalogue and the selection. A search passes a BusquedaLista to a loader, which then picks
 * the search's empty message. Adding reads the catalogue's current row and shows the new row with
 * the id the write returned. Removing reads the id from the selection's hidden column 0 and runs
 * the write in a Trabajo; only when it succeeds is the grid row deleted and the count lowered.
 */
#include "catalog/marco_listas_seleccion.h"

#include <QLineEdit>
#include <QPushButton>

#include "catalog/seleccion_servicios.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "domain/conteos.h"
#include "platform/grilla.h"
#include "ui/controles.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {

const QString kLeyendaSinSaldo = QStringLiteral("Naranja: (Sin Saldo)\nRojo: (Sin Registros)");

// Also sets the global NumeroRegistros to the row count. The message shows only when there are no
// rows and a message was given, so a load that passes an empty string stays silent.
void Llenar(Grilla& grilla, const std::vector<QStringList>& filas, const QString& mensajeVacio) {
    AgregarFilas(grilla, filas);
    NumeroRegistros = static_cast<int>(filas.size());
    if (filas.empty() && !mensajeVacio.isEmpty()) MostrarMensajeInformacion(mensajeVacio);
}

// The current data row of a grid, 0 when none.
int FilaActual(const Grilla& g) { return g.Rows() > 1 && g.Row() > 0 ? g.Row() : 0; }

} // namespace

// ---------------------------------------------------------------- any list

EditorLista::EditorLista(MarcoSeleccion& marco, QWidget* ventana, bool modal)
    : QObject(ventana), marco_(marco), ventana_(ventana), modal_(modal) {
    // The frame calls back through these lambdas, which capture this, so its searches and buttons
    // run this editor's loaders and add and remove.
    marco_.cargarCatalogo = [this](Conexion& db, const BusquedaLista* b) { CargarCatalogo(db, b); };
    marco_.cargarSeleccion = [this](Conexion& db, const BusquedaLista* b) { CargarSeleccion(db, b); };
    marco_.agregar = [this] { Agregar(); };
    marco_.quitar = [this] { Quitar(); };
}

// The selection grid uses the catalogue's columns plus a leading id column of width 0, which
// Quitar reads back as column 0.
EditorLista::Columnas EditorLista::ColumnasSeleccion() const {
    Columnas c = ColumnasCatalogo();
    c.titulos.prepend(QStringLiteral("PreId"));
    c.anchos.insert(c.anchos.begin(), 0);
    return c;
}

void EditorLista::ConfigurarCatalogo() {
    const Columnas c = ColumnasCatalogo();
    ConfigurarEncabezadoGrilla(*marco_.catalogo.vfx, c.titulos);
    ConfigurarAnchosGrilla(*marco_.catalogo.vfx, c.anchos);
}

void EditorLista::ConfigurarSeleccion() {
    const Columnas c = ColumnasSeleccion();
    ConfigurarEncabezadoGrilla(*marco_.seleccion.vfx, c.titulos);
    ConfigurarAnchosGrilla(*marco_.seleccion.vfx, c.anchos);
}

// Both grids are cleared before either one loads. Each loader then sets its own headers and
// widths, and nullptr means no search.
void EditorLista::CargarListas(Conexion& db) {
    LimpiarGrilla(*marco_.catalogo.vfx, true);
    LimpiarGrilla(*marco_.seleccion.vfx, true);
    CargarCatalogo(db, nullptr);
    CargarSeleccion(db, nullptr);
}

// ---------------------------------------------------------------- supplies

EditorSuministros::EditorSuministros(MarcoSeleccion& marco, QWidget* ventana, const ListaSuministros& lista, bool modal)
    : EditorLista(marco, ventana, modal), lista_(lista) {
    // The catalogue's third option takes the list's name title, and the selection's is fixed to
    // "Suministro". The help columns shift by one in the selection because of the hidden SelId
    // column.
    marco_.catalogo.opcionTres = lista_.opcionNombre;
    marco_.seleccion.opcionTres = QStringLiteral("Suministro");
    marco_.catalogo.columnasAyuda = {0, 1, 2, 3};
    marco_.seleccion.columnasAyuda = {1, 2, 3, 4};
    marco_.seleccion.leyenda = kLeyendaSinSaldo;
}

EditorLista::Columnas EditorSuministros::ColumnasCatalogo() const {
    // A modal frame narrows the code and name columns: 700 and 2430 against 900 and 2700.
    const std::vector<int> anchos = {modal_ ? 700 : 900, modal_ ? 2430 : 2700, 1500, 1500};
    if (lista_.medicamentos())
        return {{QStringLiteral("Código"), modal_ ? QStringLiteral("Suministro") : QStringLiteral("Nombre Genérico"),
                 QStringLiteral("Forma Farm."), QStringLiteral("Concentración")},
                anchos};
    return {{QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Presentación"), QStringLiteral("Unidad de M.")},
            anchos};
}

// The selected supplies: their id, and the medicines' name and concentration under the
// selection's own titles.
EditorLista::Columnas EditorSuministros::ColumnasSeleccion() const {
    // After the prepend the titles are SelId, Código, name, form and concentration. Indexes 2 and
    // 4 are therefore the name and the last column.
    Columnas c = ColumnasCatalogo();
    c.titulos.prepend(QStringLiteral("SelId"));
    c.anchos.insert(c.anchos.begin(), 0);
    if (lista_.medicamentos()) {
        c.titulos[2] = QStringLiteral("Suministro");
        c.titulos[4] = QStringLiteral("Con./Unid.");
    }
    return c;
}

void EditorSuministros::CargarCatalogo(Conexion& db, const BusquedaLista* b) {
    ConfigurarCatalogo();
    // A search shows the list's search message, and a full load shows its empty-catalogue message.
    Llenar(*marco_.catalogo.vfx, ListarCatalogoSuministros(db, lista_.tipo, b),
           b ? lista_.vacioBusqueda : lista_.vacioCatalogo);
}

void EditorSuministros::CargarSeleccion(Conexion& db, const BusquedaLista* b) {
    ConfigurarSeleccion();
    Llenar(*marco_.seleccion.vfx, ListarSuministrosSeleccionados(db, lista_.tipo, b),
           b ? VacioBusquedaSeleccionados() : QString());
    // From the first output on, supplies without stock are painted (the grid menu's legend).
    if (RestriccionActual > 5) ColorearSuministrosSinSaldo(*marco_.seleccion.vfx, db);
}

void EditorSuministros::Abrir(Conexion& db) {
    // The options follow opcionTres from the constructor: the list's name title for the catalogue
    // and "Suministro" for the selection. The count comes from ContarSuministrosSeleccionados, not
    // from the grid.
    marco_.CargarOpciones({QStringLiteral("Código"), lista_.opcionNombre}, {QStringLiteral("Código"), QStringLiteral("Suministro")});
    CargarListas(db);
    marco_.TxtNro->setText(QString::number(ContarSuministrosSeleccionados(db, lista_.tipo)));
}

void EditorSuministros::Agregar() {
    marco_.DesactivarMovimiento();
    // An empty result means no row is chosen. Otherwise the first four cells build the
    // FilaSuministro handed to AgregarSuministro.
    const QStringList celdas = marco_.FilaCatalogo(3);
    if (celdas.isEmpty()) return;
    const FilaSuministro f{celdas[0], celdas[1], celdas[2], celdas[3]};
    CambioSeleccion r;
    // A failed Trabajo returns here without touching the grids. A duplicate gets a warning and
    // sends the focus back to the catalogue.
    if (!Trabajo(ventana_).Ejecutar([&](Conexion& db) { r = AgregarSuministro(db, lista_.tipo, f, !modal_); })) return;
    if (r.estado == EstadoCambio::YaSeleccionado) {
        MostrarMensajeAdvertencia(QStringLiteral("Este suministro ya fue seleccionado."));
        marco_.EnfocarCatalogo();
        return;
    }
    marco_.MostrarAgregado(r.id, celdas);
}

void EditorSuministros::Quitar() {
    marco_.DesactivarMovimiento();
    Grilla& sel = *marco_.seleccion.vfx;
    const int fila = FilaActual(sel);
    // With no current row, or when the user answers No, the method only returns the focus to the
    // selection.
    if (fila == 0 ||
        !MostrarMensajePregunta(QStringLiteral("¿Desea quitar este suministro de la lista de selección?"), QStringLiteral("Que"))) {
        marco_.EnfocarSeleccion();
        return;
    }
    const int selId = sel.TextMatrix(fila, 0).toInt();
    CambioSeleccion r;
    if (!Trabajo(ventana_).Ejecutar([&](Conexion& db) { r = QuitarSuministro(db, selId); })) return;
    // The write refuses a supply with a balance in the warehouse ledger or in a kit. Only
    // otherwise is the row removed and the count lowered by one.
    if (r.estado == EstadoCambio::SaldoAlmacen) {
        MostrarMensajeAdvertencia(QStringLiteral("No puede quitar este suministro por tener saldo en Kárdex Valorado."));
    } else if (r.estado == EstadoCambio::SaldoBotiquin) {
        MostrarMensajeAdvertencia(QStringLiteral("No puede quitar este suministro por tener saldo en botiquines."));
    } else {
        sel.RemoveItem(fila);
        HabilitarGrilla(sel);
        marco_.SumarConteo(-1);
    }
    marco_.EnfocarSeleccion();
}

// ---------------------------------------------------------------- services, programmes, kits

EditorPrestaciones::EditorPrestaciones(MarcoSeleccion& marco, QWidget* ventana, ListaPrestaciones lista, bool modal)
    : EditorLista(marco, ventana, modal), lista_(lista) {
    // Only services have a third search option; programmes and kits get an empty one, in both
    // grids.
    const bool servicios = lista_ == ListaPrestaciones::Servicios;
    marco_.catalogo.opcionTres = servicios ? QStringLiteral("Servicio") : QString();
    marco_.seleccion.opcionTres = marco_.catalogo.opcionTres;
    marco_.catalogo.columnasAyuda = {0, 1};
    marco_.seleccion.columnasAyuda = {1, 2};
}

// The selected grid adds the id's hidden column ("PreId" for programmes and kits too).
EditorLista::Columnas EditorPrestaciones::ColumnasCatalogo() const {
    // Programmes and kits also keep five columns, with the unused ones at width 0, so every kind
    // has the same grid shape.
    switch (lista_) {
    case ListaPrestaciones::Servicios:
        return {{QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Grupo"), QStringLiteral("Tipo"),
                 QStringLiteral("Nivel")},
                modal_ ? std::vector<int>{700, 2870, 1000, 1000, 550} : std::vector<int>{700, 3000, 1250, 1100, 550}};
    case ListaPrestaciones::Programas:
        return {{QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Siglas"), QStringLiteral("Tipo"), QString()},
                {700, 4600, 1300, 0, 0}};
    case ListaPrestaciones::Botiquines:
        return {{QStringLiteral("Código"), QStringLiteral("Botiquín"), QStringLiteral("Siglas"), QString(), QString()},
                {700, 4900, 1000, 0, 0}};
    }
    return {};
}

QString EditorPrestaciones::VacioBusqueda() const {
    switch (lista_) {
    case ListaPrestaciones::Servicios: return VacioBusquedaServicios();
    case ListaPrestaciones::Programas: return QStringLiteral("No hay programas de salud con esa búsqueda.");
    case ListaPrestaciones::Botiquines: return QStringLiteral("No hay botiquínes con esa búsqueda.");
    }
    return QString();
}

// Services are read for finId_ and prgId_, while programmes and kits ignore them. A search shows
// the kind's search message, and a full load shows the catalogue's empty message.
void EditorPrestaciones::CargarCatalogo(Conexion& db, const BusquedaLista* b) {
    ConfigurarCatalogo();
    std::vector<QStringList> filas;
    QString vacio;
    switch (lista_) {
    case ListaPrestaciones::Servicios:
        filas = ListarCatalogoServicios(db, finId_, prgId_, b);
        vacio = VacioCatalogoServicios();
        break;
    case ListaPrestaciones::Programas:
        filas = ListarCatalogoProgramas(db, b);
        vacio = QStringLiteral("El Sistema PLUVA no tiene la actualización de programas de salud.");
        break;
    case ListaPrestaciones::Botiquines:
        filas = ListarCatalogoBotiquines(db, b);
        vacio = QStringLiteral("El Sistema PLUVA no tiene la actualización de parámetros.");
        break;
    }
    Llenar(*marco_.catalogo.vfx, filas, b ? VacioBusqueda() : vacio);
}

void EditorPrestaciones::CargarSeleccion(Conexion& db, const BusquedaLista* b) {
    ConfigurarSeleccion();
    std::vector<QStringList> filas;
    switch (lista_) {
    case ListaPrestaciones::Servicios: filas = ListarServiciosSeleccionados(db, finId_, prgId_, b); break;
    case ListaPrestaciones::Programas: filas = ListarProgramasSeleccionados(db, b); break;
    case ListaPrestaciones::Botiquines: filas = ListarBotiquinesSeleccionados(db, b); break;
    }
    Llenar(*marco_.seleccion.vfx, filas, b ? VacioBusqueda() : QString());
}

void EditorPrestaciones::Abrir(Conexion& db) {
    QStringList opciones;
    switch (lista_) {
    case ListaPrestaciones::Servicios:
        opciones = {QStringLiteral("Código"), QStringLiteral("Servicio"), QStringLiteral("Nivel")};
        break;
    case ListaPrestaciones::Programas:
        opciones = {QStringLiteral("Código"), QStringLiteral("Programa"), QStringLiteral("Siglas")};
        break;
    case ListaPrestaciones::Botiquines:
        opciones = {QStringLiteral("Código"), QStringLiteral("Botiquín"), QStringLiteral("Siglas")};
        break;
    }
    marco_.CargarOpciones(opciones, opciones);
    CargarListas(db);
    // Services are counted by ContarPrestaciones for the source and programme. Programmes and kits
    // count the selection grid's rows after the load, minus the header: 4 rows give 3.
    const int n = lista_ == ListaPrestaciones::Servicios ? ContarPrestaciones(db, false, finId_, prgId_)
                                                         : marco_.seleccion.vfx->Rows() - 1;
    marco_.TxtNro->setText(QString::number(n));
}

void EditorPrestaciones::Agregar() {
    marco_.DesactivarMovimiento();
    // An empty result means no row is chosen. Services pass code and name, and programmes and kits
    // pass cell 0 as an integer id.
    const QStringList celdas = marco_.FilaCatalogo(4);
    if (celdas.isEmpty()) return;
    CambioSeleccion r;
    if (!Trabajo(ventana_).Ejecutar([&](Conexion& db) {
            switch (lista_) {
            case ListaPrestaciones::Servicios:
                r = AgregarServicio(db, celdas[0], celdas[1], finId_, prgId_, !modal_, !modal_);
                break;
            case ListaPrestaciones::Programas: r = AgregarPrograma(db, celdas[0].toInt(), !modal_); break;
            case ListaPrestaciones::Botiquines: r = AgregarBotiquin(db, celdas[0].toInt(), !modal_); break;
            }
        }))
        return;
    // Limite shows MensajeLimiteProgramas, and YaSeleccionado replaces it with the kind's own
    // duplicate message. Both cases return before the grid changes.
    if (r.estado == EstadoCambio::YaSeleccionado || r.estado == EstadoCambio::Limite) {
        QString mensaje = MensajeLimiteProgramas();
        if (r.estado == EstadoCambio::YaSeleccionado)
            mensaje = lista_ == ListaPrestaciones::Servicios  ? QStringLiteral("Este servicio ya fue seleccionado.")
                      : lista_ == ListaPrestaciones::Programas ? QStringLiteral("Este programa ya fue seleccionado.")
                                                               : QStringLiteral("Este botiquñin ya fue seleccionado.");
        MostrarMensajeAdvertencia(mensaje);
        marco_.EnfocarCatalogo();
        return;
    }
    // A new service's related medicines and supplies, told once the change has landed.
    for (const QString& m : {MensajeMedicamentosAgregados(r.medicamentos), MensajeInsumosAgregados(r.insumos)})
        if (!m.isEmpty()) MostrarMensajeInformacion(m);
    marco_.MostrarAgregado(r.id, celdas);
}

// Paints the selection grid, shows the refusal, then moves back to the first row and focuses the
// selection.
void EditorPrestaciones::Negar(const QString& mensaje) {
    Grilla& sel = *marco_.seleccion.vfx;
    MarcarSeleccionRoja(sel);
    MostrarMensajeError(mensaje);
    SeleccionarPrimeraFila(sel);
    marco_.EnfocarSeleccion();
}

void EditorPrestaciones::Quitar() {
    marco_.DesactivarMovimiento();
    Grilla& sel = *marco_.seleccion.vfx;
    const int fila = FilaActual(sel);
    if (fila == 0) {
        marco_.EnfocarSeleccion();
        return;
    }
    const int id = sel.TextMatrix(fila, 0).toInt();
    const QString saldoPrograma = QStringLiteral("No puede quitar el programa mientras tenga saldos a favor o en contra.\n"
                                                 "Regularice estos saldos para poder quitar el programa.");
    const QString serviciosPrograma = QStringLiteral("No puede quitar el programa mientras tenga servicios seleccionados.\n"
                                                     "Quite estos servicios para poder quitar el programa.");
    const QString saldoBotiquin = QStringLiteral("No puede quitar el botiquín mientras tenga saldos a favor o en contra.\n"
                                                 "Regularice estos saldos para poder quitar el botiquín.");
    // Maps a refusal state to its message; any other state gives an empty string.
    auto negativa = [&](EstadoCambio e) -> QString {
        switch (e) {
        case EstadoCambio::SaldoAlmacen: return saldoPrograma;
        case EstadoCambio::ServiciosActivos: return serviciosPrograma;
        case EstadoCambio::SaldoBotiquin: return saldoBotiquin;
        default: return QString();
        }
    };
    // The guards first, then the question (services have none).
    EstadoCambio revision = EstadoCambio::Quitado;
    // Programmes and kits are checked before the question, so a refusal comes without asking.
    // Services skip the check, and revision stays Quitado.
    if (lista_ != ListaPrestaciones::Servicios &&
        !Trabajo(ventana_).Ejecutar([&](Conexion& db) {
            revision = lista_ == ListaPrestaciones::Programas ? RevisarQuitarPrograma(db, id) : RevisarQuitarBotiquin(db, id);
        }))
        return;
    if (revision != EstadoCambio::Quitado) {
        Negar(negativa(revision));
        return;
    }
    const QString pregunta = lista_ == ListaPrestaciones::Servicios
                                 ? QStringLiteral("¿Desea quitar este servicio de la lista de selección?")
                             : lista_ == ListaPrestaciones::Programas
                                 ? QStringLiteral("¿Desea quitar este programa de la lista de selección?")
                                 : QStringLiteral("¿Desea quitar este botiquín de la lista de selección?");
    // A No answer leaves the grid unchanged apart from moving back to the first row.
    if (!MostrarMensajePregunta(pregunta, QStringLiteral("Que"))) {
        SeleccionarPrimeraFila(sel);
        marco_.EnfocarSeleccion();
        return;
    }
    CambioSeleccion r;
    if (!Trabajo(ventana_).Ejecutar([&](Conexion& db) {
            switch (lista_) {
            case ListaPrestaciones::Servicios: r = QuitarServicio(db, id); break;
            case ListaPrestaciones::Programas: r = QuitarPrograma(db, id); break;
            case ListaPrestaciones::Botiquines: r = QuitarBotiquin(db, id); break;
            }
        }))
        return;
    if (r.estado != EstadoCambio::Quitado) {  // stock or services arrived meanwhile
        Negar(negativa(r.estado));
        return;
    }
    // Only after Quitado is the row removed, the grid re-enabled and the frame's count lowered by
    // one.
    sel.RemoveItem(fila);
    HabilitarGrilla(sel);
    marco_.SumarConteo(-1);
    marco_.EnfocarSeleccion();
}

} // namespace pluva
