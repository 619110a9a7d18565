#include "dispensing/FrmDisRe1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "dispensing/botiquines_saldos.h"
#include "domain/combos_dominio.h"
#include "domain/fechas_reglas.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/cajas.h"
#include "ui/controles.h"

namespace pluva {

namespace {

const QString kFecha = QStringLiteral("Fecha de Saldos");
const QString kBotiquin = QStringLiteral("Botiquín");
const QString kClasificacion = QStringLiteral("Clasificaciones (Sum)");

// Enter and Backspace in the date pickers.
class FiltroFechaSaldos : public QObject {
public:
    FiltroFechaSaldos(QObject* padre, std::function<bool(int)> tecla) : QObject(padre), tecla_(std::move(tecla)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        return tecla_(static_cast<QKeyEvent*>(evento)->key());
    }

private:
    std::function<bool(int)> tecla_;
};

} // namespace

FrmDisRe1::FrmDisRe1(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmDisRe1", padre) {
    const bool saldos = clave == QStringLiteral("DisRepSdo");
    // The title picture, hidden where the installation has none (no empty band).
    PicTit = CrearImagenTitulo(this, saldos ? QStringLiteral("DisRepSdo.jpg") : QString());
    if (saldos) setWindowTitle(QStringLiteral("Distribución > Reportes > Saldos Distribución Interna (SV)"));
    CboCol = CrearCombo(this, "CboCol");
    CboCol->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    TxtBus = CrearTexto(this, "TxtBus", 100);
    TxtBu1 = CrearTexto(this, "TxtBu1", 100);
    TxtBu2 = CrearTexto(this, "TxtBu2", 100);
    TxtBu3 = CrearTexto(this, "TxtBu3", 100);
    CboBus = CrearCombo(this, "CboBus");
    DtpIni = new SelectorFecha(this);
    DtpIni->setObjectName(QStringLiteral("DtpIni"));
    DtpFin = new SelectorFecha(this);
    DtpFin->setObjectName(QStringLiteral("DtpFin"));
    CmdBuscar = CrearBoton(this, "CmdBuscar", QStringLiteral("?"));
    CmdBuscar->setFixedWidth(28);
    ChkBus = CrearCasilla(this, "ChkBus", QStringLiteral("Búsqueda Automática (F2)"));
    VfxRep = CrearGrilla(this, "VfxRep");
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));
    InstalarAyuda(CmdBuscar, QStringLiteral("BUS"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(Etiqueta(this, "Buscar:"));
    busqueda->addWidget(CboCol);
    busqueda->addWidget(TxtBus, 3);
    for (QLineEdit* t : {TxtBu1, TxtBu2, TxtBu3}) busqueda->addWidget(t, 1);
    busqueda->addWidget(CboBus, 3);
    busqueda->addWidget(DtpIni, 1);
    busqueda->addWidget(DtpFin, 1);
    busqueda->addWidget(CmdBuscar);
    busqueda->addWidget(ChkBus);
    raiz->addLayout(busqueda);
    raiz->addWidget(VfxRep, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdImprimir, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);

    barra_ = new BarraBusqueda(this, {CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus, CmdBuscar, ChkBus, VfxRep});
    barra_->enterSoloTecleado = true;
    barra_->tresCajas = [](const QString& c) { return SaldosBotiquinesTresCajas(c); };
    barra_->usaGrupos = [](const QString& c) { return SaldosBotiquinesUsaGrupo(c); };
    barra_->buscar = [this] { Buscar(); };
    barra_->alElegirColumna = [this](int) { ColumnaElegida(); };
    // The empty item of the kits searches too (every kit).
    connect(CboBus, &QComboBox::activated, this, [this](int) {
        if (CboCol->currentText() == kBotiquin && CboBus->currentText().isEmpty()) Buscar();
    });
    for (SelectorFecha* d : {DtpIni, DtpFin}) {
        auto tecla = [this, d](int t) {
            if (t == Qt::Key_Return || t == Qt::Key_Enter) {
                Fecha_Enter();
                return true;
            }
            if (t == Qt::Key_Backspace) {
                if (d == DtpIni) CboCol->setFocus();
                else DtpIni->setFocus();
                return true;
            }
            return false;
        };
        d->installEventFilter(new FiltroFechaSaldos(d, tecla));
        for (QWidget* w : d->findChildren<QWidget*>()) w->installEventFilter(new FiltroFechaSaldos(w, tecla));
    }
    connect(VfxRep, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxRep)) {
            VfxRep->ConsumirTecla();
            if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        }
    });
    ConectarGrillaVentana(this, *VfxRep, false);

    FijarCampos({CboCol, TxtBus, TxtBu1, TxtBu2, TxtBu3, CboBus},
                {CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3, DtpIni, DtpFin, ChkBus});
    AgregarGrilla(VfxRep);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtBu1, TxtBu2, TxtBu3, CboBus, DtpIni, DtpFin}) w->hide();
    // Its columns titled from the opening: the window opens at the size "&Nuevo" needs.
    if (saldos) ConfigurarGrillaSaldos();
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmDisRe1::EstadoFijado(EstadoLista estado) {
    if (estado == EstadoLista::Activa) {
        CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
        DtpFin->setEnabled(false);
    } else {
        CmdBuscar->setEnabled(false);
    }
}

bool FrmDisRe1::Cargar(Conexion& db) {
    if (Clave() != QStringLiteral("DisRepSdo")) return false;
    const QDate ultima = TextoAFecha(ObtenerUltimaFechaMovimientoBotiquin(db));
    DtpIni->FijarFecha(ultima);
    DtpFin->FijarFecha(ultima);
    barra_->Vaciar();
    barra_->Preparar(ColumnasSaldosBotiquines(), 1);
    barra_->MostrarCajas();
    ColumnaElegida();
    LimpiarGrilla(*VfxRep, true);
    ConfigurarGrillaSaldos();
    CargarSaldosBotiquines(db, false);
    return true;
}

void FrmDisRe1::Vaciar() {
    barra_->Vaciar();
    idBotiquinFiltro_ = 0;
    nombreBotiquinFiltro_.clear();
    grupo_ = 0;
    nombreGrupo_.clear();
    consulta_ = {};
    consultaImpresion_ = {};
    botiquinListado_.clear();
    clasificacionListado_.clear();
    LimpiarGrilla(*VfxRep, false);
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
}

void FrmDisRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    const bool fecha = columna == kFecha;
    DtpIni->setVisible(fecha);
    DtpFin->setVisible(fecha);
    DtpFin->setEnabled(false);
    if (fecha) TxtBus->hide();
    if (columna != kBotiquin && columna != kClasificacion) return;
    std::vector<OpcionCombo> opciones;
    if (!Datos().Ejecutar([&](Conexion& db) {
            opciones = columna == kBotiquin ? OpcionesBotiquines(db) : OpcionesClasificaciones(db, 1);
        }))
        return;
    if (columna == kBotiquin) opciones.push_back({0, QString()});
    const QSignalBlocker bloqueo(CboBus);
    CargarCombo(CboBus, opciones);
    CboBus->setCurrentIndex(-1);
}

void FrmDisRe1::ConfigurarGrillaSaldos() {
    ConfigurarEncabezadoGrilla(*VfxRep, {QStringLiteral("SelId"), QStringLiteral("Código"), QStringLiteral("Nombre"),
                                         QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("Saldo")});
    ConfigurarAnchosGrilla(*VfxRep, {0, 900, 6150, 3500, 3000, 1200});
}

void FrmDisRe1::CargarSaldosBotiquines(Conexion& db, bool busqueda) {
    FiltroSaldosBotiquines f;
    f.fecha = DtpIni->Fecha();
    f.busqueda = busqueda;
    const BusquedaLista c = barra_->Criterio();
    f.columna = c.columna;
    f.texto = c.texto;
    f.texto1 = c.texto1;
    f.texto2 = c.texto2;
    f.texto3 = c.texto3;
    f.automatica = c.automatica;
    if (busqueda && c.columna == kBotiquin) {
        // Only a listing under "Botiquín" changes the kit; it stays for the other columns.
        const bool elegido = CboBus->currentIndex() >= 0 && !CboBus->currentText().isEmpty();
        idBotiquinFiltro_ = elegido ? DatoSeleccionado(CboBus) : 0;
        nombreBotiquinFiltro_ = elegido ? CboBus->currentText() : QString();
    }
    f.bqsId = idBotiquinFiltro_;
    f.grupo = grupo_;
    consulta_ = ConsultaSaldosBotiquines(f);
    consultaImpresion_ = ConsultaSaldosBotiquines(f, true);
    botiquinListado_ = nombreBotiquinFiltro_;
    clasificacionListado_ = busqueda && c.columna == kClasificacion ? nombreGrupo_ : QString();
    CargarGrilla(*VfxRep, db, consulta_.sql, consulta_.parametros, 6,
                 busqueda ? QStringLiteral("No hay saldos con esa búsqueda.") : QStringLiteral("No hay saldos registrados."), true);
}

void FrmDisRe1::Buscar() {
    if (Estado() != EstadoLista::Activa) return;
    if (CboCol->currentText() == kClasificacion) {
        const int i = CboBus->currentIndex();
        if (i >= 0 && CboBus->itemData(i).toInt() == 0) return;  // the separator: nothing at all
        if (i >= 0) {
            grupo_ = CboBus->itemData(i).toInt();
            nombreGrupo_ = CboBus->itemText(i);
        }
    }
    Datos().Ejecutar([this](Conexion& db) {
        ConfigurarGrillaSaldos();
        CargarSaldosBotiquines(db, true);
    });
}

void FrmDisRe1::Fecha_Enter() {
    if (Estado() != EstadoLista::Activa || ValidarPeriodo(DtpIni, DtpFin)) return;
    Buscar();
}

void FrmDisRe1::Imprimir(Conexion& db) {
    (void)db;
    // The headings of the filters the printed rows were listed under.
    ParametrosReporte[0] = clasificacionListado_;
    ParametrosReporte[1] = botiquinListado_;
    ParametrosReporte[2] = DtpIni->Valor();
    PeticionReporte peticion;
    peticion.sql = consultaImpresion_.sql;
    peticion.parametros = consultaImpresion_.parametros;
    peticion.plantilla = QStringLiteral("\\Reportes\\DisRepSdo.kvx");
    peticion.filaInicial = 9;
    peticion.clave = QStringLiteral("DisRepSdo");
    ExportarReporteConsulta(peticion);
}

} // namespace pluva
