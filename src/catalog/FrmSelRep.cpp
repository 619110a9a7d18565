#include "catalog/FrmSelRep.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "catalog/FrmSelMarco.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "domain/conteos.h"
#include "domain/parametros.h"
#include "platform/grilla.h"
#include "reports/escritor.h"
#include "ui/busqueda.h"
#include "ui/controles.h"

namespace pluva {

namespace {

const QString kPrefijo = QStringLiteral("Selección > Reportes > ");
const int kRolTipo = Qt::UserRole + 1;

QString TituloInicial(const QString& clave) {
    if (clave == QLatin1String("SelRepSum")) return kPrefijo + QStringLiteral("Lista de Selección de Suministros");
    if (clave == QLatin1String("SelRepPrs")) return kPrefijo + QStringLiteral("Lista de Selección de Servicios ") + NombreFuente1;
    if (clave == QLatin1String("SelRepPrp")) return kPrefijo + QStringLiteral("Lista de Selección de Servicios ") + NombreFuente2;
    if (clave == QLatin1String("SelRepPrg")) return kPrefijo + QStringLiteral("Lista de Selección de Programas de Salud");
    if (clave == QLatin1String("SelRepBqs")) return kPrefijo + QStringLiteral("Lista de Selección de Botiquines");
    return QStringLiteral("Selección > Reportes");
}

// The widest of the views' grids, in twips: the window opens wide enough for any of them.
int AnchoMayorVistas() {
    int mayor = 0;
    for (VistaSeleccion v : {VistaSeleccion::Suministros, VistaSeleccion::Medicamentos, VistaSeleccion::Insumos,
                             VistaSeleccion::Reactivos, VistaSeleccion::Servicios, VistaSeleccion::ServiciosRelacionados,
                             VistaSeleccion::Programas, VistaSeleccion::Botiquines}) {
        int ancho = 0;
        for (int a : Definicion(v).anchos) ancho += a;
        mayor = std::max(mayor, ancho);
    }
    return mayor;
}

QString ImagenInicial(const QString& clave) {
    if (clave == QLatin1String("SelRepPrs")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("\\Imagenes\\SelRepPrsL812.jpg");
        if (NombreFuente1 == QStringLiteral("ZEB")) return QStringLiteral("\\Imagenes\\SelRepPrsZEB.jpg");
    }
    for (const char* k : {"SelRepSum", "SelRepPrs", "SelRepPrp", "SelRepPrg", "SelRepBqs"})
        if (clave == QLatin1String(k)) return QStringLiteral("\\Imagenes\\") + clave + QStringLiteral(".jpg");
    return QString();
}

} // namespace

FrmSelRep::FrmSelRep(const QString& clave, QWidget* padre) : VentanaLista(clave, "FrmSelRep", padre) {
    setWindowTitle(TituloInicial(clave));
    PicTit = new QLabel(this);
    PicTit->setObjectName(QStringLiteral("PicTit"));
    MostrarImagen(ImagenInicial(clave));

    VfxRep = CrearGrilla(this, "VfxRep");
    // The design leaves ChkBus bare beside "?"; the search row gives it its caption.
    const ControlesBusqueda controles = CrearControlesBusqueda(this, VfxRep, true);
    CboCol = controles.cboCol;
    TxtBus = controles.txtBus;
    TxtBu1 = controles.txtBu1;
    TxtBu2 = controles.txtBu2;
    TxtBu3 = controles.txtBu3;
    CboBus = controles.cboBus;
    CmdBuscar = controles.cmdBuscar;
    ChkBus = controles.chkBus;
    VfxRep->SetResaltarSoloConFoco(true);
    LimpiarGrilla(*VfxRep, false);  // no columns until a view is laid out
    FijarAnchoDisenado(VfxRep, AnchoMayorVistas());
    ChkAgr = CrearCasilla(this, "ChkAgr", QStringLiteral("Agrupar"));
    CrearBotones(QStringLiteral("NU4"), QStringLiteral("IM1"), QStringLiteral("CA1"));

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    raiz->addLayout(FilaBusqueda(controles));
    raiz->addWidget(VfxRep, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(ChkAgr);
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
    barra_->tresCajas = [](const QString& c) { return CajasDeColumna(c) == CajasBusqueda::Tres; };
    barra_->usaGrupos = [](const QString& c) { return CajasDeColumna(c) == CajasBusqueda::Clasificacion; };
    barra_->buscar = [this] { Buscar(); };
    barra_->alElegirColumna = [this](int) { ColumnaElegida(); };

    connect(VfxRep, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            VfxRep->ConsumirTecla();
            if (CmdImprimir->isEnabled()) CmdImprimir->setFocus();
        } else if (tecla == Qt::Key_F2 && barra_->CajaVisible() == CboBus) {
            VfxRep->ConsumirTecla();
            CboBus->setFocus();
        }
    });
    connect(VfxRep, &Grilla::MenuSolicitado, this,
            [this](const QPoint& p) { MostrarMenuGrilla(*VfxRep, p, QString()); });
    VfxRep->setMouseTracking(true);
    connect(VfxRep, &QTableWidget::cellEntered, this,
            [this](int fila, int columna) { VfxRep->setToolTip(fila >= 1 ? VfxRep->TextMatrix(fila, columna) : QString()); });
    connect(ChkAgr, &QCheckBox::toggled, this, [this](bool agrupar) { AgruparCeldasIguales(*VfxRep, 2, agrupar); });

    FijarCampos({CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3},
                {CboCol, CboBus, TxtBus, TxtBu1, TxtBu2, TxtBu3, ChkBus, ChkAgr});
    AgregarGrilla(VfxRep);
    Iniciar();
    CmdNuevo->setFocus();
}

void FrmSelRep::MostrarImagen(const QString& ruta) { MostrarImagenTitulo(PicTit, ruta); }

void FrmSelRep::EstadoFijado(EstadoLista estado) {
    if (estado == EstadoLista::Activa) {
        CargarPreferenciaBusqueda(ChkBus, CmdBuscar);
        VfxRep->setEnabled(true);
    } else {
        CmdBuscar->setEnabled(false);
        ChkAgr->hide();
    }
}

std::optional<VistaSeleccion> FrmSelRep::ElegirVista(Conexion& db, QString& accion) {
    const QString& clave = Clave();
    accion = QStringLiteral("0");
    if (clave == QLatin1String("SelRepSum")) {
        MostrarMenuEmergente(PropietarioMenu::Fijo, QStringLiteral("MnuNoe"), PosicionMenuSobre(CmdNuevo, 4));
        accion = AccionMenu;
    } else if (clave == QLatin1String("SelRepPrs")) {
        ContextoMenu = QStringLiteral("Boton");
        MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuPre"), PosicionMenuSobre(CmdNuevo, 2),
                             [](QMenu& m) {
                                 for (const char* item : {"MnuPreLip", "MnuPrePrp"})
                                     if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
                             });
        accion = AccionMenu;
    } else if (clave == QLatin1String("SelRepPrp")) {
        if (ContarProgramas(db, QStringLiteral("Pre")) == 0) return std::nullopt;
        ContextoMenu = QStringLiteral("Boton");
        MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuPrg"),
                             PosicionMenuSobre(CmdNuevo, NumeroProgramas));
        if (OpcionMenu == 0) return std::nullopt;
        const int programa = OpcionMenu;
        const QString sigla = SiglaProgramaSeleccionado;
        ProgramaSeleccionado = programa;
        ContextoMenu = QStringLiteral("Boton");
        MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuPre"), PosicionMenuSobre(CmdNuevo, 2),
                             [&sigla](QMenu& m) {
                                 for (const char* item : {"MnuPreLis", "MnuPrePre"})
                                     if (auto* a = m.findChild<QAction*>(QString::fromLatin1(item))) a->setVisible(false);
                                 if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuPreLip")))
                                     a->setText(QStringLiteral("Servicios ") + sigla);
                                 if (auto* a = m.findChild<QAction*>(QStringLiteral("MnuPrePrp")))
                                     a->setText(QStringLiteral("Servicios ") + sigla + QStringLiteral(" Relacionados"));
                             });
        accion = AccionMenu;
        if (VistaDeClave(clave, accion)) {
            programa_ = programa;
            sigla_ = sigla;
        }
    }
    const std::optional<VistaSeleccion> vista = VistaDeClave(clave, accion);
    if (!vista) return std::nullopt;
    // The caption and picture of the chosen view.
    if (clave == QLatin1String("SelRepSum")) {
        const QString familia = accion == QLatin1String("Suministros")    ? QStringLiteral("Suministros")
                                : accion == QLatin1String("Medicamentos") ? QStringLiteral("Medicamentos")
                                : accion == QLatin1String("Insumos")      ? QStringLiteral("Insumos")
                                                                          : QStringLiteral("Reactivos");
        const QString imagen = accion == QLatin1String("Suministros")    ? QStringLiteral("SelRepSum")
                               : accion == QLatin1String("Medicamentos") ? QStringLiteral("SelRepMed")
                               : accion == QLatin1String("Insumos")      ? QStringLiteral("SelRepIns")
                                                                         : QStringLiteral("SelRepRea");
        setWindowTitle(kPrefijo + QStringLiteral("Lista de Selección de ") + familia);
        MostrarImagen(QStringLiteral("\\Imagenes\\") + imagen + QStringLiteral(".jpg"));
    } else if (clave == QLatin1String("SelRepPrp")) {
        setWindowTitle(kPrefijo +
                       (accion == QLatin1String("Rel") ? QStringLiteral("Lista de de Selección de Servicios ")
                                                       : QStringLiteral("Lista de Selección de Servicios ")) +
                       NombreFuente2 + QStringLiteral(" (") + sigla_ + QStringLiteral(")"));
    }
    return vista;
}

bool FrmSelRep::Cargar(Conexion& db) {
    QString accion;
    const std::optional<VistaSeleccion> vista = ElegirVista(db, accion);
    if (!vista) return false;
    vista_ = vista;
    accion_ = accion;
    clasificacion_ = {};
    textoClasificacion_.clear();
    const DefinicionVista& d = Definicion(*vista_);
    barra_->Vaciar();
    barra_->Preparar(d.columnasBusqueda, static_cast<int>(d.columnasBusqueda.indexOf(d.preseleccionada)));
    LimpiarGrilla(*VfxRep, true);
    CargarVista(db, nullptr);
    ChkAgr->setChecked(false);
    ChkAgr->setVisible(d.agrupable);
    return true;
}

void FrmSelRep::CargarVista(Conexion& db, const BusquedaReporte* busqueda) {
    const DefinicionVista& d = Definicion(*vista_);
    ConfigurarEncabezadoGrilla(*VfxRep, d.titulos);
    ConfigurarAnchosGrilla(*VfxRep, d.anchos);
    const int fuente = Clave() == QLatin1String("SelRepPrp") ? 2 : 1;
    const int programa = fuente == 2 ? programa_ : 0;
    consulta_ = ConsultaDeVista(*vista_, fuente, programa, busqueda);
    CargarGrillaConNulos(*VfxRep, db, consulta_.sql, consulta_.parametros, d.columnas,
                         busqueda ? d.vacioBusqueda : d.vacioListado, true);
    if (ChkAgr->isChecked()) AgruparCeldasIguales(*VfxRep, 2, true);
}

void FrmSelRep::ColumnaElegida() {
    const DefinicionVista* d = vista_ ? &Definicion(*vista_) : nullptr;
    if (!d || CajasDeColumna(CboCol->currentText()) != CajasBusqueda::Clasificacion) return;
    std::vector<OpcionClasificacion> opciones;
    if (!Datos().Ejecutar([&](Conexion& db) { opciones = ListarClasificacionesBusqueda(db, d->tipoClasificacion); })) return;
    const QSignalBlocker bloqueo(CboBus);
    CboBus->clear();
    for (const OpcionClasificacion& o : opciones) {
        CboBus->addItem(o.texto, o.valor.id);
        CboBus->setItemData(CboBus->count() - 1, static_cast<int>(o.valor.tipo), kRolTipo);
    }
    CboBus->setCurrentIndex(-1);
}

void FrmSelRep::Buscar() {
    if (!vista_) return;
    const BusquedaLista c = barra_->Criterio();
    BusquedaReporte b;
    b.columna = c.columna;
    b.texto = c.texto;
    b.texto1 = c.texto1;
    b.texto2 = c.texto2;
    b.texto3 = c.texto3;
    b.automatica = c.automatica;
    // The group chosen last; the separator leaves it as it was.
    const int i = CboBus->currentIndex();
    if (CajasDeColumna(c.columna) == CajasBusqueda::Clasificacion && i >= 0) {
        const auto tipo = static_cast<FiltroClasificacion::Tipo>(CboBus->itemData(i, kRolTipo).toInt());
        if (tipo != FiltroClasificacion::Tipo::Ninguna) {
            clasificacion_ = {tipo, CboBus->itemData(i).toInt()};
            textoClasificacion_ = CboBus->itemText(i);
        }
    }
    b.clasificacion = clasificacion_;
    Datos().Ejecutar([&](Conexion& db) {
        LimpiarGrilla(*VfxRep, true);
        CargarVista(db, &b);
    });
}

void FrmSelRep::Imprimir(Conexion& db) {
    (void)db;
    const std::optional<ImpresionVista> impresion = ImpresionDeVista(Clave(), accion_);
    if (!impresion) return;
    // The classification the rows were searched by (the separator changes none).
    ParametrosReporte[0] = !CboBus->isHidden() ? textoClasificacion_ : QString();
    ParametrosReporte[1] = Clave() == QLatin1String("SelRepPrp") ? sigla_ : QString();
    PeticionReporte peticion;
    peticion.sql = consulta_.sql;
    peticion.parametros = consulta_.parametros;
    peticion.plantilla = impresion->plantilla;
    peticion.filaInicial = 10;
    peticion.clave = impresion->clave;
    ExportarReporteConsulta(peticion);
}

void FrmSelRep::Vaciar() {
    barra_->Vaciar();
    ChkAgr->setChecked(false);
    LimpiarGrilla(*VfxRep, false);
}

} // namespace pluva
