/*
 * Builds or modifies one classification of the type the key selects, by ticking its members in a
 * grid. The ticks are kept in the database: Cargar clears them and, for an existing
 * classification, ticks its members again; Marcar writes each toggle at once; Validar asks the
 * database whether any tick exists; and Guardar lists the ticked rows again to collect the members
 * it saves. The search bar only narrows the list of candidates, and claId_ is the identifier being
 * built, either a new one or the one chosen in the list.
 */
#include "admin/FrmAdmCla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "platform/grilla.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/modales.h"
#include "ui/tamano.h"

namespace pluva {

FrmAdmCla::FrmAdmCla(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAdmCla", padre) {
    // Both the classification type and whether this is a modification come from the key;
    // everything else in the window reads them from tipo_ and modificar_.
    TipoDeClave(clave, tipo_, modificar_);
    const auto& d = Clasificacion(tipo_);
    setWindowTitle((modificar_ ? QStringLiteral("Administración > Modificaciones > Clasificaciones > ")
                               : QStringLiteral("Administración > Clasificaciones > ")) +
                   d.titulo);

    PicTit = CrearImagenTitulo(this, QStringLiteral("AdmCla") + d.sufijoClave + QStringLiteral(".jpg"));
    TxtNro = CrearTexto(this, "TxtNro", 10);
    TxtNom = CrearTexto(this, "TxtNom", 50);
    TxtSgs = CrearTexto(this, "TxtSgs", 20);
    CboCol = CrearCombo(this, "CboCol");
    TxtBus = CrearTexto(this, "TxtBus", 100);
    TxtBu1 = CrearTexto(this, "TxtBu1", 100);
    TxtBu2 = CrearTexto(this, "TxtBu2", 100);
    TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    ChkBus = CrearCasilla(this, "ChkBus", QStringLiteral("Busqueda Automática (F2)"));
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    VfxCla = CrearGrilla(this, "VfxCla");
    FijarAnchoDisenado(VfxCla, std::vector<int>(d.anchos.begin(), d.anchos.end()));
    CrearBotones();

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* datos = new QGridLayout;
    AgregarRotulada(datos, QStringLiteral("Nº"), TxtNro, 0, 0);
    AgregarRotulada(datos, QStringLiteral("Nombre"), TxtNom, 0, 2);
    AgregarRotulada(datos, QStringLiteral("Siglas"), TxtSgs, 0, 4);
    raiz->addLayout(datos);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(new QLabel(QStringLiteral("Buscar"), this));
    busqueda->addWidget(CboCol);
    for (QLineEdit* t : {TxtBus, TxtBu1, TxtBu2, TxtBu3}) busqueda->addWidget(t, 1);
    busqueda->addWidget(CmdBuscar);
    busqueda->addWidget(ChkBus);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxCla, 1);
    AgregarFilaBotones(raiz, {CmdNuevo, CmdAceptar, CmdCancelar});
    // The three extra search boxes start hidden; which search boxes are shown is left to barra_,
    // through the tresCajas test for the chosen column.
    TxtBu1->hide();
    TxtBu2->hide();
    TxtBu3->hide();

    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, nullptr, CmdBuscar, ChkBus, VfxCla});
    // barra_ runs this window's Buscar and CboCol_Click, and uses OpcionTresCajas to decide per
    // column whether three boxes are needed.
    barra_->enterSoloTecleado = true;
    barra_->buscar = [this] { Buscar(); };
    barra_->tresCajas = [](const QString& columna) { return OpcionTresCajas(columna); };
    barra_->alElegirColumna = [this](int) { CboCol_Click(); };
    InstalarFoco(TxtNom, TxtSgs);
    // Tab from the initials moves to whichever search box barra_ is currently showing.
    InstalarFoco(TxtSgs, [this] { return barra_->CajaVisible(); });
    InstalarFiltro(TxtNom, FiltrarTexto, true);
    InstalarFiltro(TxtSgs, FiltrarTexto, true);
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    // Clicking a data row selects it and toggles its tick; a click on the header row (row 0) still
    // runs Marcar on the row that ends up selected.
    connect(VfxCla, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (fila >= 1) VfxCla->SetRow(fila);
        SeleccionarPrimeraFila(*VfxCla);
        Marcar();
    });
    connect(VfxCla, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        // Space toggles only when a row is selected, and it is consumed so the grid does not also
        // act on it. F5 exports the grid under the window title.
        if (tecla == Qt::Key_Space && FilaSeleccionada(*VfxCla)) {
            Marcar();
            VfxCla->ConsumirTecla();
        }
        if (tecla == Qt::Key_F5) ExportarGrillaVentana(*VfxCla, windowTitle());
    });
    ConectarGrillaVentana(this, *VfxCla, false);

    // Loading: locked and grey.
    FijarCampos({TxtNro, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3},
                {ChkBus, TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3});
    AgregarGrilla(VfxCla);
    FijarFocoEdicion(TxtNom);
    // The number box is always disabled: the number comes from the database, never from the user.
    TxtNro->setEnabled(false);
    CmdBuscar->setEnabled(false);
    Iniciar();
}

void FrmAdmCla::ConfigurarGrilla() {
    const auto& d = Clasificacion(tipo_);
    ConfigurarEncabezadoGrilla(*VfxCla, d.titulos);
    ConfigurarAnchosGrilla(*VfxCla, std::vector<int>(d.anchos.begin(), d.anchos.end()));
}

void FrmAdmCla::Listar(Conexion& db, bool miembros, bool buscar) {
    const auto& d = Clasificacion(tipo_);
    // The bar's current criterion is copied field by field, and claId_ is added so the listing can
    // tell this classification's members.
    const BusquedaLista c = barra_->Criterio();
    BusquedaItems b;
    b.miembros = miembros;
    b.buscar = buscar;
    b.opcion = c.columna;
    b.texto = c.texto;
    b.texto1 = c.texto1;
    b.texto2 = c.texto2;
    b.texto3 = c.texto3;
    b.automatica = c.automatica;
    b.claId = claId_;
    const auto filas = ListarItems(db, tipo_, b);
    AgregarFilas(*VfxCla, filas);
    // NumeroRegistros follows the last listing; an empty result shows the search message when
    // searching and the list message otherwise.
    NumeroRegistros = static_cast<int>(filas.size());
    if (filas.empty()) MostrarMensajeInformacion(buscar ? d.vacioBusqueda : d.vacioLista);
}

void FrmAdmCla::CboCol_Click() {
    const QString opcion = CboCol->currentText();
    // Choosing "Clasificados" searches at once; any other column that does not use three boxes
    // enables the single search box.
    if (opcion == QLatin1String("Clasificados"))
        Buscar();
    else if (!OpcionTresCajas(opcion))
        TxtBus->setEnabled(true);
}

void FrmAdmCla::Buscar() {
    ConfigurarGrilla();
    if (!Datos().Ejecutar([this](Conexion& db) { Listar(db, false, true); })) return;
    // Column 6 holds the tick text, and it is formatted again after each listing because the
    // listing rewrites the grid.
    FormatearColumnaCasilla(*VfxCla, 6);
}

void FrmAdmCla::Cargar(int claId, const QString& claNom, const QString& claSgs) {
    const auto& d = Clasificacion(tipo_);
    for (QLineEdit* t : {TxtNro, TxtNom, TxtSgs}) t->clear();
    barra_->Vaciar();
    LimpiarGrilla(*VfxCla, true);
    ConfigurarGrilla();
    // The column combo is refilled each time and set to the type's default option.
    CargarComboOpciones(CboCol, d.opciones, static_cast<int>(d.opciones.indexOf(d.opcionDefecto)));
    Datos().Ejecutar([&](Conexion& db) {
        if (claId != 0) {
            claId_ = claId;
            TxtNro->setText(QString::number(claId));
            TxtNom->setText(claNom);
            TxtSgs->setText(claSgs);
            // Ticks from earlier work are cleared before this classification's members are ticked,
            // so only its own members show as ticked.
            LimpiarMarcas(db, tipo_);
            MarcarMiembros(db, tipo_, claId);
            Listar(db, true, false);
        } else {
            // A new classification takes its number from the database and lists every candidate
            // unticked.
            claId_ = NuevoIdClasificacion(db);
            TxtNro->setText(QString::number(claId_));
            LimpiarMarcas(db, tipo_);
            Listar(db, false, false);
        }
    });
}

void FrmAdmCla::CargarClasificacion(const ClasificacionElegida& clasificacion) {
    Cargar(clasificacion.id, clasificacion.nombre, clasificacion.siglas);
}

void FrmAdmCla::CmdNuevo_Click() {
    // Ticks are normalized before any load; if that database step fails, nothing else happens.
    if (!Datos().Ejecutar([this](Conexion& db) { NormalizarMarcas(db, tipo_); })) return;
    if (!modificar_) {
        Cargar(0, QString(), QString());
    } else {
        TxtNro->clear();  // a list closed without a choice leaves the window as it was
        // The modal list calls CargarClasificacion back for a chosen classification; when it is
        // closed without a choice, TxtNro stays empty and the check below stops.
        MostrarVentanaModal(QStringLiteral("OtrLisCla"), this);
    }
    // An empty number means nothing was loaded (cancelled list or failed load), so the window does
    // not enter editing.
    if (TxtNro->text().isEmpty()) return;

    CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
    FormatearColumnaCasilla(*VfxCla, 6);
    FijarEstado(EstadoRegistro::Edicion);
}

// Each change of state makes barra_ forget what was typed.
void FrmAdmCla::EstadoFijado(EstadoRegistro) { barra_->OlvidarTecleado(); }

void FrmAdmCla::Vaciar() {
    for (QLineEdit* t : {TxtNro, TxtNom, TxtSgs}) t->clear();
    barra_->Vaciar();
    LimpiarGrilla(*VfxCla, false);
}

void FrmAdmCla::Marcar() {
    // Toggling works only while editing and with at least one data row below the header.
    if (Estado() != EstadoRegistro::Edicion || VfxCla->Rows() < 2) return;
    SeleccionarPrimeraFila(*VfxCla);
    const int fila = VfxCla->Row();
    int marca;
    // A cell showing neither the empty nor the ticked box text is not toggled at all.
    if (VfxCla->TextMatrix(fila, 6) == CasillaVacia)
        marca = 1;
    else if (VfxCla->TextMatrix(fila, 6) == CasillaMarcada)
        marca = 0;
    else
        return;
    const int id = VfxCla->TextMatrix(fila, 0).toInt();
    // The database is written first; the grid cell changes only when that write succeeded, so the
    // grid shows only ticks the database holds.
    if (!Datos().Ejecutar([&](Conexion& db) { FijarMarca(db, tipo_, id, marca); })) return;
    VfxCla->SetTextMatrix(fila, 6, marca == 1 ? CasillaMarcada : CasillaVacia);
}

bool FrmAdmCla::Validar() {
    const auto& d = Clasificacion(tipo_);
    PintarControles({TxtNom, TxtSgs, CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3}, ColorBlanco);
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    TxtNom->setText(TxtNom->text().trimmed());
    TxtSgs->setText(TxtSgs->text().trimmed());
    // The name and initials are trimmed before they are checked, so a value made only of spaces
    // counts as empty.
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return false;
    if (ValidarTextoVacio(TxtSgs, QStringLiteral("Registrar las siglas."))) return false;
    if (ValidarSignos(TxtSgs)) return false;
    bool hay = false;
    // At least one ticked member must exist in the database for claId_; the warning quotes the
    // initials.
    if (!Datos().Ejecutar([&](Conexion& db) { hay = HayMarcados(db, tipo_, claId_); })) return false;
    if (!hay) {
        MostrarMensajeAdvertencia(d.sinMarcados + TxtSgs->text() + QStringLiteral(")."));
        return false;
    }
    return true;
}

QString FrmAdmCla::PreguntaGuardar() const {
    return QStringLiteral("¿Desea guardar los registros de la clasificación: (") + TxtSgs->text() + QStringLiteral(")?");
}

void FrmAdmCla::Guardar(Conexion& db) {
    // The members are the ticked items, listed again as the database holds them.
    ConfigurarGrilla();
    Listar(db, true, false);
    FormatearColumnaCasilla(*VfxCla, 6);
    std::vector<int> miembros;
    for (int r = 1; r < VfxCla->Rows(); ++r)
        if (VfxCla->TextMatrix(r, 6) == CasillaMarcada) miembros.push_back(VfxCla->TextMatrix(r, 0).toInt());
    // The last argument is the member identifiers read from column 0 of each ticked row. The
    // true/false flag is !modificar_, so a new classification is added and a chosen one is
    // rewritten; the number returned is shown in TxtNro.
    claId_ = GuardarClasificacion(db, tipo_, claId_, !modificar_, TxtNom->text(), TxtSgs->text(), miembros);
    TxtNro->setText(QString::number(claId_));
}

} // namespace pluva
