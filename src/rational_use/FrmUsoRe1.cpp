#include "rational_use/FrmUsoRe1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"
#include "platform/selector_fecha.h"
#include "rational_use/detalles_uso.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/controles.h"

namespace pluva {

namespace {

constexpr ColorVB kAzulTotal = 0xC07000;

QString L(const char* s) { return QString::fromUtf8(s); }

// Enter and Backspace in a date picker.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QObject* padre, std::function<bool(int)> tecla) : QObject(padre), tecla_(std::move(tecla)) {}

protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        return tecla_(static_cast<QKeyEvent*>(evento)->key());
    }

private:
    std::function<bool(int)> tecla_;
};

// The widest grid of the variants, in twips: the window opens wide enough for any of them.
int AnchoMayor() {
    int mayor = 0;
    for (const VarianteUso& v : VariantesUso()) {
        int ancho = 0;
        for (int a : DisenoGrillaUso(v).anchos) ancho += a;
        mayor = std::max(mayor, ancho);
    }
    return mayor;
}

bool ClasificacionSimple(const QString& columna) { return TipoClasificacionColumna(columna) != 0; }

} // namespace

FrmUsoRe1::FrmUsoRe1(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmUsoRe1", padre) {
    variante_ = BuscarVarianteUso(clave);
    setWindowTitle(variante_ ? variante_->titulo : QStringLiteral("Uso Racional > Reportes"));
    PicTit = CrearImagenTitulo(this, variante_ ? clave + QStringLiteral(".jpg") : QString());

    VfxRep = CrearGrilla(this, "VfxRep");
    const ControlesBusqueda controles = CrearControlesBusqueda(this, VfxRep, true);
    CboCol = controles.cboCol;
    TxtBus = controles.txtBus;
    TxtBu1 = controles.txtBu1;
    TxtBu2 = controles.txtBu2;
    TxtBu3 = controles.txtBu3;
    CboBus = controles.cboBus;
    CmdBuscar = controles.cmdBuscar;
    ChkBus = controles.chkBus;
    DtpIni = new SelectorFecha(this);
    DtpIni->setObjectName(QStringLiteral("DtpIni"));
    DtpIni->setMinimumWidth(QFontMetrics(DtpIni->font()).horizontalAdvance(QStringLiteral("00/00/0000")) + 44);
    DtpFin = new SelectorFecha(this);
    DtpFin->setObjectName(QStringLiteral("DtpFin"));
    DtpFin->setMinimumWidth(QFontMetrics(DtpFin->font()).horizontalAdvance(QStringLiteral("00/00/0000")) + 44);
    VfxRep->SetResaltarSoloConFoco(true);
    LimpiarGrilla(*VfxRep, false);
    FijarAnchoDisenado(VfxRep, AnchoMayor());
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    QHBoxLayout* fila = FilaBusqueda(controles);
    const int antesBuscar = std::max(0, fila->indexOf(CmdBuscar));
    fila->insertWidget(antesBuscar, DtpFin, 1);
    fila->insertWidget(antesBuscar, DtpIni, 1);
    raiz->addLayout(fila);
    raiz->addWidget(VfxRep, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    for (QPushButton* b : {CmdImprimir, CmdNuevo, CmdCancelar}) botones->addWidget(b);
    raiz->addLayout(botones);
    setTabOrder(CmdNuevo, CboCol);
    setTabOrder(CboCol, TxtBus);
    setTabOrder(TxtBus, TxtBu1);
    setTabOrder(TxtBu1, TxtBu2);
    setTabOrder(TxtBu2, TxtBu3);
    setTabOrder(TxtBu3, CboBus);
    setTabOrder(CboBus, VfxRep);
    setTabOrder(VfxRep, CmdImprimir);
    setTabOrder(CmdImprimir, CmdCancelar);

    barra_ = new BarraBusqueda(this, controles);
    barra_->enterSoloTecleado = true;
    barra_->tresCajas = [](const QString& c) { return CajasDeColumnaUso(c) == CajasUso::Tres; };
    barra_->usaGrupos = [](const QString& c) { return CajasDeColumnaUso(c) == CajasUso::Lista; };
    barra_->buscar = [this] { Buscar(); };
    barra_->alElegirColumna = [this](int) { ColumnaElegida(); };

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
        d->installEventFilter(new FiltroTeclas(d, tecla));
        for (QWidget* w : d->findChildren<QWidget*>()) w->installEventFilter(new FiltroTeclas(w, tecla));
    }
    connect(VfxRep, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && FilaSeleccionada(*VfxRep)) {
            VfxRep->ConsumirTecla();
            if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        }
    });
    connect(VfxRep, &QTableWidget::cellDoubleClicked, this, &FrmUsoRe1::VfxRep_DblClick);
    ConectarGrillaVentana(this, *VfxRep, false, [this] {
        if (variante_ && variante_->familia == FamiliaUso::Lista &&
            (variante_->filas == FilasUso::Prescriptores || variante_->filas == FilasUso::Dispensadores))
            return L("Blanco: (Datos Completos)\nRosado: (Datos Incompletos)");
        return QString();
    });

    FijarCampos({CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3},
                {CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3, DtpIni, DtpFin, ChkBus});
    AgregarGrilla(VfxRep);
    for (QWidget* w : std::initializer_list<QWidget*>{TxtBu1, TxtBu2, TxtBu3, CboBus, DtpIni, DtpFin}) w->hide();
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmUsoRe1::EstadoFijado(EstadoLista estado) {
    if (estado == EstadoLista::Activa) {
        CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
        VfxRep->setEnabled(true);
    } else {
        CmdBuscar->setEnabled(false);
    }
}

int FrmUsoRe1::ElegirFuente() {
    const std::vector<int>& fuentes = variante_->fuentes;
    const int n = static_cast<int>(fuentes.size());
    OpcionMenu = 0;
    ContextoMenu = QStringLiteral("Boton");
    const QPoint arriba = CmdNuevo->mapToGlobal(QPoint(0, 0));
    MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuFue"), QPoint(arriba.x(), arriba.y() - n * 22 - 3),
                         [&fuentes](QMenu& m) {
                             for (int i = 1; i <= 4; ++i)
                                 if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuFueFu%1").arg(i)))
                                     a->setVisible(std::find(fuentes.begin(), fuentes.end(), i) != fuentes.end());
                         });
    const int elegida = OpcionMenu;
    return std::find(fuentes.begin(), fuentes.end(), elegida) != fuentes.end() ? elegida : 0;
}

bool FrmUsoRe1::Cargar(Conexion& db) {
    if (!variante_) return false;
    if (variante_->familia != FamiliaUso::Lista) {
        const int fuente = ElegirFuente();
        if (fuente == 0) return false;
        fuente_ = fuente;
        setWindowTitle(TituloConFuente(*variante_, fuente_));
    }
    clasificacionPac_ = clasificacion_ = 0;
    textoPac_.clear();
    textoClasificacion_.clear();
    barra_->Vaciar();
    const QStringList columnas = ColumnasBusquedaUso(*variante_, fuente_);
    const int inicial = ColumnaInicialUso(*variante_, ColumnaBusquedaDiagnosticos);
    barra_->Preparar(columnas, inicial);
    if (CboCol->count() < columnas.size()) {
        // The supplies' list is longer than the combo loader takes: the rest one by one.
        const QSignalBlocker bloqueo(CboCol);
        for (qsizetype i = CboCol->count(); i < columnas.size(); ++i) CboCol->addItem(columnas[i], static_cast<int>(i + 1));
        CboCol->setCurrentIndex(inicial);
    }
    barra_->MostrarCajas();
    ColumnaElegida();
    LimpiarGrilla(*VfxRep, true);
    if (variante_->familia == FamiliaUso::Detalle) {
        const auto [desde, hasta] = PeriodoMovimientosGestion(db, GestionActual);
        DtpIni->FijarFecha(desde);
        DtpFin->FijarFecha(hasta);
    }
    Listar(db, false);
    return true;
}

void FrmUsoRe1::Listar(Conexion& db, bool buscar) {
    const DisenoUso d = DisenoGrillaUso(*variante_);
    ConfigurarEncabezadoGrilla(*VfxRep, d.columnas, d.titulos);
    ConfigurarAnchosGrilla(*VfxRep, d.columnas, d.anchos);
    CriterioUso c;
    c.fuente = fuente_;
    c.desde = DtpIni->Fecha();
    c.hasta = DtpFin->Fecha();
    c.buscar = buscar;
    const BusquedaLista b = barra_->Criterio();
    c.columna = b.columna;
    c.texto = b.texto;
    c.texto1 = b.texto1;
    c.texto2 = b.texto2;
    c.texto3 = b.texto3;
    c.automatica = b.automatica;
    const bool lista = CajasDeColumnaUso(c.columna) == CajasUso::Lista;
    c.valor = lista && CboBus->currentIndex() >= 0 ? CboBus->itemData(CboBus->currentIndex()).toInt() : 0;
    c.clasificacionPac = clasificacionPac_;
    c.clasificacion = clasificacion_;
    consulta_ = ConsultaUso(*variante_, c);
    CargarGrillaConNulos(*VfxRep, db, consulta_.sql, consulta_.parametros, d.columnas,
                         buscar ? d.vacioBusqueda : d.vacioPrimera, true);
    // What the rows were listed under: the printout's header and the drill-down.
    encabezadoClasificacion_ = buscar && ClasificacionSimple(c.columna) ? CboBus->currentText() : QString();
    programaListado_ = buscar && c.columna == L("Programa de Salud") && fuente_ == 2 ? c.valor : 0;
    switch (fuente_) {
    case 1: encabezadoFuente_ = NombreFuente1; break;
    case 2:
        encabezadoFuente_ = NombreFuente2;
        if (programaListado_ > 0) encabezadoFuente_ += QStringLiteral(" (") + CboBus->currentText() + QStringLiteral(")");
        break;
    case 3: encabezadoFuente_ = NombreFuente3; break;
    case 4: encabezadoFuente_ = QStringLiteral("TODAS"); break;
    default: break;
    }
    if (variante_->familia == FamiliaUso::Atenciones || variante_->familia == FamiliaUso::Costos) Totalizar();
    if (variante_->familia == FamiliaUso::Lista &&
        (variante_->filas == FilasUso::Prescriptores || variante_->filas == FilasUso::Dispensadores))
        ColorearFilasCeroRosado(*VfxRep, 8);
}

void FrmUsoRe1::Totalizar() {
    const bool costos = variante_->familia == FamiliaUso::Costos;
    VfxRep->AddItem();
    const int ultima = VfxRep->Rows() - 1;
    for (int c = 5; c <= 17; ++c)
        VfxRep->SetTextMatrix(ultima, c, costos ? SumarColumnaFormato(*VfxRep, c) : SumarColumna(*VfxRep, c));
    ColorearTextoFila(*VfxRep, ultima, ColorBlanco);
    ColorearFila(*VfxRep, ultima, kAzulTotal, true);
}

void FrmUsoRe1::ColumnaElegida() {
    const QString columna = CboCol->currentText();
    const bool periodo = CajasDeColumnaUso(columna) == CajasUso::Periodo;
    DtpIni->setVisible(periodo);
    DtpFin->setVisible(periodo);
    if (periodo) TxtBus->hide();
    if (CajasDeColumnaUso(columna) != CajasUso::Lista) return;
    std::vector<OpcionCombo> opciones;
    if (columna == L("Tipo de Atención")) {
        opciones = {{1, QStringLiteral("AMBULATORIO")}, {2, L("INTERNACIÓN")}, {3, QStringLiteral("ODONTOLOGIA")},
                    {4, QStringLiteral("ESPECIALIDAD")}};
    } else if (columna == L("Clasificaciones (Pac) y (Sum)")) {
        opciones = {{1, textoPac_ + QStringLiteral(" / ") + textoClasificacion_}};
    } else if (!Datos().Ejecutar([&](Conexion& db) {
                   opciones = columna == L("Programa de Salud")
                                  ? OpcionesProgramas(db)
                                  : OpcionesClasificaciones(db, TipoClasificacionColumna(columna));
               })) {
        return;
    }
    const QSignalBlocker bloqueo(CboBus);
    CargarCombo(CboBus, opciones);
    CboBus->setCurrentIndex(-1);
}

void FrmUsoRe1::Buscar() {
    if (Estado() != EstadoLista::Activa || !variante_) return;
    const QString columna = CboCol->currentText();
    if (CajasDeColumnaUso(columna) == CajasUso::Lista) {
        // A column whose value is chosen from the list waits until one is chosen.
        const int i = CboBus->currentIndex();
        if (i < 0) return;
        const int id = CboBus->itemData(i).toInt();
        const int tipo = TipoClasificacionColumna(columna);
        if (tipo != 0) {
            if (id == 0) return;  // the separator: nothing at all
            if (tipo == 4) {
                clasificacionPac_ = id;
                textoPac_ = CboBus->itemText(i);
            } else {
                clasificacion_ = id;
                textoClasificacion_ = CboBus->itemText(i);
            }
        }
    }
    Datos().Ejecutar([this](Conexion& db) {
        LimpiarGrilla(*VfxRep, true);
        Listar(db, true);
    });
}

void FrmUsoRe1::Fecha_Enter() {
    if (Estado() != EstadoLista::Activa || ValidarPeriodo(DtpIni, DtpFin)) return;
    Buscar();
}

void FrmUsoRe1::VfxRep_DblClick(int fila, int columna) {
    if (!variante_ || fila < 1 || VfxRep->Rows() < 2) return;
    if (variante_->familia == FamiliaUso::Detalle) {
        const int col = variante_->filas == FilasUso::Suministros ? 9 : 8;
        AbrirDocumentoSalida(this, VfxRep->TextMatrix(fila, col).toInt());
        return;
    }
    if (variante_->clave != QLatin1String("UsoRepGatPac") || fila == VfxRep->Rows() - 1) return;
    bool numero = false;
    VfxRep->TextMatrix(fila, columna).toDouble(&numero);
    if (!numero || columna < 5) return;
    DetalleUso d;
    d.lista = QStringLiteral("ListaAtencionesPorPacienteMes");
    d.id = VfxRep->TextMatrix(fila, 0).toInt();
    d.codigo = VfxRep->TextMatrix(fila, 4);
    d.nombre = VfxRep->TextMatrix(fila, 1) + QLatin1Char(' ') + VfxRep->TextMatrix(fila, 2);
    d.mes = columna - 5;
    d.fuente = fuente_;
    d.programa = programaListado_;
    AbrirListaDocumentosUso(this, d);
}

void FrmUsoRe1::Imprimir(Conexion& db) {
    (void)db;
    if (!variante_) return;
    ParametrosReporte[0] = encabezadoClasificacion_;
    if (variante_->familia != FamiliaUso::Lista) ParametrosReporte[1] = encabezadoFuente_;
    PeticionReporte peticion;
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    peticion.plantilla = PlantillaUso(*variante_);
    peticion.filaInicial = 10;
    peticion.clave = variante_->claveReporte;
    ExportarReporteConsulta(peticion);
}

void FrmUsoRe1::Vaciar() {
    barra_->Vaciar();
    LimpiarGrilla(*VfxRep, false);
    for (QWidget* w : std::initializer_list<QWidget*>{DtpIni, DtpFin}) w->hide();
}

} // namespace pluva
