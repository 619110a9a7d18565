#include "admin/FrmAdmRef.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>

#include "admin/FrmAdmAct.h"
#include "ui/controles.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/combos.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/validadores.h"
#include "core/ventanas.h"
#include "domain/combos_dominio.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "reports/escritor.h"

namespace pluva {
namespace {

struct ClaveReferencia {
    const char* clave;
    ListaReferencia lista;
    const char* titulo;      // after "Administración > Referencias > "
    const char* plantilla;   // "Pre" list (or the only one)
    const char* plantillaRel;
};

const ClaveReferencia kClaves[] = {
    {"AdmRefMed", ListaReferencia::Medicamentos, "Lista de Medicamentos Esenciales", "AdmRefMed.kvx", ""},
    {"AdmRefIns", ListaReferencia::Insumos, "Lista de Insumos Esenciales", "AdmRefIns.kvx", ""},
    {"AdmRefRea", ListaReferencia::Reactivos, "Lista de Reactivos Esenciales", "AdmRefRea.kvx", ""},
    {"AdmRefPrs", ListaReferencia::Prestaciones, "Lista de Servicios ", "AdmRefPre.kvx", "AdmRefPreRel.kvx"},
    {"AdmRefPrp", ListaReferencia::Prestaciones, "Lista de Servicios ", "AdmRefPrp.kvx", "AdmRefPrpRel.kvx"},
    {"AdmRefDia", ListaReferencia::Diagnosticos, "Lista de Diagnósticos", "AdmRefDia.kvx", ""},
    {"AdmRefPrg", ListaReferencia::Programas, "Lista de Programas de Salud", "AdmRefPrg.kvx", ""},
    {"AdmRefBqs", ListaReferencia::Botiquines, "Lista de Botiquines", "AdmRefBqs.kvx", ""},
    {"AdmRefEst", ListaReferencia::Establecimientos, "Lista de Establecimientos de Salud", "AdmRefEst.kvx", ""},
    {"AdmRefMun", ListaReferencia::Municipios, "Lista de Municipios", "AdmRefMun.kvx", ""},
    {"AdmRefCoo", ListaReferencia::Coordinaciones, "Lista de Coordinaciones de Red", "AdmRefCoo.kvx", ""},
    {"AdmRefEqu", ListaReferencia::Equivalencias, "Lista de Equivalencias", "AdmRefEqu.kvx", ""},
};

const ClaveReferencia* BuscarClave(const QString& clave) {
    for (const auto& c : kClaves)
        if (clave == QLatin1String(c.clave)) return &c;
    return nullptr;
}

const QString PrefijoTitulo = QStringLiteral("Administración > Referencias > ");

QString TituloInicial(const QString& clave) {
    const ClaveReferencia* c = BuscarClave(clave);
    if (!c) return QStringLiteral("Administración > Referencias");
    QString t = PrefijoTitulo + QString::fromUtf8(c->titulo);
    if (clave == QLatin1String("AdmRefPrs")) t += NombreFuente1;
    if (clave == QLatin1String("AdmRefPrp")) t += NombreFuente2;
    return t;
}

QString Imagen(const QString& clave) {
    if (clave == QLatin1String("AdmRefPrs")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("AdmRefPrsL812.jpg");
        if (NombreFuente1 == QLatin1String("ZEB")) return QStringLiteral("AdmRefPrsZEB.jpg");
    }
    return clave + QStringLiteral(".jpg");
}

// Upper case, without the quote characters a search box never takes.
QString LimpiarTextoBusqueda(const QString& texto) {
    QString r;
    for (const QChar ch : texto.toUpper()) {
        int codigo = ch.unicode() < 256 ? ch.unicode() : 1;
        FiltrarComillas(codigo);
        if (codigo != 0) r += ch;
    }
    return r;
}

// Index of the separator between the facility's classifications and the monitoring groups.
int IndiceSeparador(const QComboBox* combo) {
    for (int i = 0; i < combo->count(); ++i)
        if (DatoCombo(combo, i) == 0 && combo->itemText(i).startsWith(QLatin1Char('-'))) return i;
    return -1;
}

} // namespace

FrmAdmRef::FrmAdmRef(QWidget* padre) : QWidget(padre), clave_(VentanaActual) {
    setObjectName(QStringLiteral("FrmAdmRef"));
    if (const ClaveReferencia* c = BuscarClave(clave_)) lista_ = c->lista;
    setWindowTitle(TituloInicial(clave_));

    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    const QString imagen = RutaPrograma(QStringLiteral("Imagenes/") + Imagen(clave_));
    if (QFileInfo::exists(imagen)) picTit_->setPixmap(QPixmap(imagen));

    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    cmdNuevo_ = boton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdCancelar_ = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    cmdImprimir_ = boton("CmdImprimir", QStringLiteral("&Imprimir"));
    cmdBuscar_ = boton("CmdBuscar", QStringLiteral("?"));

    cboCol_ = new QComboBox(this);
    cboCol_->setObjectName(QStringLiteral("CboCol"));
    cboBus_ = new QComboBox(this);
    cboBus_->setObjectName(QStringLiteral("CboBus"));
    for (auto* c : {cboCol_, cboBus_}) c->installEventFilter(this);

    auto caja = [this](const char* nombre) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->installEventFilter(this);
        connect(t, &QLineEdit::textEdited, this, [this, t](const QString& texto) {
            // Typed or pasted text is cleaned as typing cleans it.
            const QString limpio = LimpiarTextoBusqueda(texto);
            if (limpio != texto) {
                const int cursor = t->cursorPosition();
                QSignalBlocker bloqueo(t);
                t->setText(limpio);
                t->setCursorPosition(std::min(cursor, static_cast<int>(limpio.size())));
            }
            busquedaTecleada_ = true;
            if (chkBus_->isChecked()) Buscar();
        });
        return t;
    };
    txtBus_ = caja("TxtBus");
    txtBu1_ = caja("TxtBu1");
    txtBu2_ = caja("TxtBu2");
    txtBu3_ = caja("TxtBu3");

    chkBus_ = new QCheckBox(this);
    chkBus_->setObjectName(QStringLiteral("ChkBus"));
    chkAgr_ = new QCheckBox(QStringLiteral("Agrupar"), this);
    chkAgr_->setObjectName(QStringLiteral("ChkAgr"));

    vfxRef_ = new Grilla(this);
    vfxRef_->setObjectName(QStringLiteral("VfxRef"));
    vfxRef_->installEventFilter(this);
    vfxRef_->viewport()->setMouseTracking(true);
    vfxRef_->viewport()->installEventFilter(this);

    auto* l = new QGridLayout(this);
    l->addWidget(picTit_, 0, 0, 1, 8);
    l->addWidget(cboCol_, 1, 0, 1, 2);
    l->addWidget(txtBus_, 1, 2, 1, 3);
    l->addWidget(txtBu1_, 1, 2);
    l->addWidget(txtBu2_, 1, 3);
    l->addWidget(txtBu3_, 1, 4);
    l->addWidget(cboBus_, 1, 2, 1, 3);
    l->addWidget(cmdBuscar_, 1, 5);
    l->addWidget(chkBus_, 1, 6);
    l->addWidget(chkAgr_, 1, 7);
    l->addWidget(vfxRef_, 2, 0, 1, 8);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdImprimir_);
    botones->addWidget(cmdCancelar_);
    l->addLayout(botones, 3, 0, 1, 8);

    connect(cmdNuevo_, &QPushButton::clicked, this, &FrmAdmRef::Nuevo);
    connect(cmdBuscar_, &QPushButton::clicked, this, &FrmAdmRef::Buscar);
    connect(cmdImprimir_, &QPushButton::clicked, this, &FrmAdmRef::Imprimir);
    connect(cmdCancelar_, &QPushButton::clicked, this, &FrmAdmRef::Cancelar);
    connect(cboCol_, &QComboBox::currentIndexChanged, this, [this](int) { MostrarControlesBusqueda(); });
    connect(cboBus_, &QComboBox::activated, this, [this](int) {
        if (!cboBus_->currentText().isEmpty()) Buscar();
    });
    connect(chkBus_, &QCheckBox::clicked, this, [this] { GuardarPreferencia(); });
    connect(chkAgr_, &QCheckBox::toggled, this, [this](bool marcado) { Agrupar(marcado); });
    connect(vfxRef_, &Grilla::TeclaPresionada, this, [this](int tecla, Qt::KeyboardModifiers) {
        if (!FilaSeleccionada(*vfxRef_)) return;
        if (tecla == Qt::Key_F2) {
            if (txtBus_->isVisible()) txtBus_->setFocus();
            else if (txtBu1_->isVisible()) txtBu1_->setFocus();
        } else if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && cmdImprimir_->isEnabled()) {
            cmdImprimir_->setFocus();
        }
    });
    connect(vfxRef_, &Grilla::MenuSolicitado, this, [this](const QPoint& posicion) {
        ContextoMenu = QStringLiteral("Grilla");
        DatosMenuGrilla = {};
        DatosMenuGrilla.filas = vfxRef_->Rows() - 1;
        DatosMenuGrilla.columnas = vfxRef_->Cols() - 1;
        MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuGri"), posicion);
    });

    // Opening: nothing listed yet, the search controls grey and disabled.
    txtBu1_->hide();
    txtBu2_->hide();
    txtBu3_->hide();
    cboBus_->hide();
    chkAgr_->hide();
    ColorearBusqueda(ColorSombraBoton);
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    DeshabilitarGrilla(*vfxRef_);
    vfxRef_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    inactiva_ = true;
}

// ---------------------------------------------------------------- search controls

void FrmAdmRef::LimpiarBusqueda() {
    QSignalBlocker b1(cboCol_), b2(cboBus_);
    cboCol_->clear();
    cboBus_->clear();
    for (auto* t : {txtBus_, txtBu1_, txtBu2_, txtBu3_}) t->clear();
}

void FrmAdmRef::ColorearBusqueda(ColorVB color) {
    for (QWidget* w : std::initializer_list<QWidget*>{cboCol_, cboBus_, txtBus_, txtBu1_, txtBu2_, txtBu3_})
        FijarColorFondo(w, color);
}

void FrmAdmRef::HabilitarBusqueda(bool habilitado) {
    for (QWidget* w : std::initializer_list<QWidget*>{cboCol_, cboBus_, txtBus_, txtBu1_, txtBu2_, txtBu3_})
        w->setEnabled(habilitado);
}

void FrmAdmRef::HabilitarOpciones(bool habilitado) {
    chkBus_->setEnabled(habilitado);
    chkAgr_->setEnabled(habilitado);
}

void FrmAdmRef::MostrarControlesBusqueda() {
    const QString opcion = cboCol_->currentText();
    const ControlesBusqueda controles = ControlesDeOpcion(opcion);
    if (controles == ControlesBusqueda::Grupos) {
        cboBus_->clear();
        Conexion& c = AbrirConexion();
        const int tipo = TipoMonitoreo(opcion);
        CargarCombo(cboBus_, tipo == 1 ? OpcionesMonitoreos(c, tipo) : OpcionesClasificaciones(c, tipo));
        cboBus_->setCurrentIndex(-1);
        CerrarConexion();
    }
    txtBus_->setVisible(controles == ControlesBusqueda::Caja);
    for (auto* t : {txtBu1_, txtBu2_, txtBu3_}) t->setVisible(controles == ControlesBusqueda::TresCajas);
    cboBus_->setVisible(controles == ControlesBusqueda::Grupos);
}

// ---------------------------------------------------------------- lists

// Which list the key shows: the services keys ask for it (and for the programme).
bool FrmAdmRef::PrepararLista() {
    const ClaveReferencia* c = BuscarClave(clave_);
    if (!c) return false;
    listaElegida_ = false;
    fuente_ = 0;
    programa_ = 0;
    const bool fuente1 = clave_ == QLatin1String("AdmRefPrs");
    if (!fuente1 && clave_ != QLatin1String("AdmRefPrp")) {
        lista_ = c->lista;
        listaElegida_ = true;
        return true;
    }
    if (!fuente1) {
        if (!ElegirProgramaConServicios(cmdNuevo_)) return false;
        ProgramaSeleccionado = OpcionMenu;
    }
    ContextoMenu = QStringLiteral("Boton");
    OpcionMenu = 0;
    AccionMenu = QStringLiteral("0");
    const QString sigla = SiglaProgramaSeleccionado;
    MostrarMenuEmergente(PropietarioMenu::Variable, QStringLiteral("MnuPre"), cmdNuevo_->mapToGlobal(QPoint(0, -60)),
                         [fuente1, sigla](QMenu& menu) {
                             for (QAction* a : menu.actions()) {
                                 const QString n = a->objectName();
                                 if (fuente1 && (n == QLatin1String("MnuPreLip") || n == QLatin1String("MnuPrePrp")))
                                     a->setVisible(false);
                                 if (!fuente1 && (n == QLatin1String("MnuPreLis") || n == QLatin1String("MnuPrePre")))
                                     a->setVisible(false);
                                 if (!fuente1 && n == QLatin1String("MnuPreLip")) a->setText(QStringLiteral("Servicios ") + sigla);
                                 if (!fuente1 && n == QLatin1String("MnuPrePrp"))
                                     a->setText(QStringLiteral("Servicios ") + sigla + QStringLiteral(" Relacionados"));
                             }
                         });
    if (AccionMenu != QLatin1String("Pre") && AccionMenu != QLatin1String("Rel")) return false;
    lista_ = AccionMenu == QLatin1String("Pre") ? ListaReferencia::Prestaciones : ListaReferencia::PrestacionesRelacionadas;
    fuente_ = fuente1 ? 1 : 2;
    programa_ = fuente1 ? 0 : ProgramaSeleccionado;
    if (!fuente1)
        setWindowTitle(PrefijoTitulo + QStringLiteral("Lista de Servicios ") + NombreFuente2 + QStringLiteral(" - ") +
                       SiglaProgramaSeleccionado);
    listaElegida_ = true;
    return true;
}

void FrmAdmRef::Cargar(bool conBusqueda) {
    const DisenoGrillaReferencia& d = DisenoGrilla(lista_);
    ConfigurarEncabezadoGrilla(*vfxRef_, d.titulos);
    ConfigurarAnchosGrilla(*vfxRef_, d.anchos);

    CriterioReferencia criterio;
    criterio.columna = cboCol_->currentText();
    criterio.txtBus = txtBus_->text();
    criterio.txtBu1 = txtBu1_->text();
    criterio.txtBu2 = txtBu2_->text();
    criterio.txtBu3 = txtBu3_->text();
    criterio.buscarAlEscribir = chkBus_->isChecked();
    criterio.grupo = DatoSeleccionado(cboBus_);
    const int separador = IndiceSeparador(cboBus_);
    criterio.esClasificacion = separador >= 0 && cboBus_->currentIndex() >= 0 && cboBus_->currentIndex() < separador;
    consulta_ = ConstruirConsultaReferencia(lista_, conBusqueda, criterio, fuente_, programa_);
    try {
        CargarGrillaConNulos(*vfxRef_, AbrirConexion(), consulta_.sql, consulta_.parametros, consulta_.columnas,
                             consulta_.mensajeVacio, consulta_.confirmar);
    } catch (const ErrorBaseDatos& e) {
        MostrarMensajeError(QStringLiteral("No se pudo leer la lista.\n") + e.Mensaje());
    }
    if (chkAgr_->isChecked()) Agrupar(true);
}

void FrmAdmRef::Nuevo() {
    AbrirConexion();
    const bool preparada = PrepararLista();
    if (preparada) {
        LimpiarBusqueda();
        CargarComboOpciones(cboCol_, OpcionesBusqueda(lista_, fuente_ != 2), 1);
        LimpiarGrilla(*vfxRef_, true);
        Cargar(false);
        chkAgr_->setVisible(lista_ == ListaReferencia::PrestacionesRelacionadas);
    }
    Terminar(preparada);
}

void FrmAdmRef::Terminar(bool preparada) {
    CerrarConexion();
    if (!preparada) {
        FijarColorFondo(cmdNuevo_, ColorAmarillo);
        cmdNuevo_->setFocus();
        return;
    }
    CargarPreferenciaBusqueda(chkBus_, cmdBuscar_);
    HabilitarGrilla(*vfxRef_);
    ColorearBusqueda(ColorBlanco);
    inactiva_ = false;
    HabilitarBusqueda(true);
    HabilitarOpciones(true);
    vfxRef_->setEnabled(true);
    cmdImprimir_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

void FrmAdmRef::Buscar() {
    if (inactiva_ || !listaElegida_) return;
    // A monitoring column needs a group: without one nothing is searched.
    if (TipoMonitoreo(cboCol_->currentText()) != 0 && cboBus_->currentIndex() < 0) {
        cboBus_->setFocus();
        return;
    }
    AbrirConexion();
    Cargar(true);
    CerrarConexion();
}

void FrmAdmRef::Imprimir() {
    if (ValidarGrillaVacia(*vfxRef_)) {
        FijarColorFondo(cmdImprimir_, ColorAmarillo);
        return;
    }
    const ClaveReferencia* c = BuscarClave(clave_);
    if (!c) return;
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    cmdNuevo_->setEnabled(false);
    AbrirConexion();
    const char* plantilla = lista_ == ListaReferencia::PrestacionesRelacionadas ? c->plantillaRel : c->plantilla;
    NumeroRegistros = vfxRef_->Rows() - 1;
    ExportarReporteConsulta(consulta_.sql, QStringLiteral("\\Reportes\\") + QString::fromLatin1(plantilla), 6, true, true,
                            QStringLiteral("AdmRef"), false, consulta_.parametros);
    CerrarConexion();
    unsetCursor();
    setEnabled(true);
    FijarColorFondo(cmdImprimir_, ColorAmarillo);
    cmdImprimir_->setFocus();
}

void FrmAdmRef::Cancelar() {
    if (inactiva_) {
        AplicarRestriccion();
        close();
        return;
    }
    busquedaTecleada_ = false;
    LimpiarBusqueda();
    chkAgr_->setChecked(false);
    LimpiarGrilla(*vfxRef_, false);
    ColorearBusqueda(ColorSombraBoton);
    DeshabilitarGrilla(*vfxRef_);
    inactiva_ = true;
    chkAgr_->hide();
    HabilitarBusqueda(false);
    HabilitarOpciones(false);
    vfxRef_->setEnabled(false);
    cmdBuscar_->setEnabled(false);
    cmdImprimir_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

// Each service shown once beside its related supplies: equal cells of the code, name and
// cost columns merged downwards.
void FrmAdmRef::Agrupar(bool agrupar) {
    vfxRef_->clearSpans();
    if (!agrupar) return;
    const int filas = vfxRef_->Rows();
    for (int c = 0; c <= 2 && c < vfxRef_->Cols(); ++c) {
        int inicio = 1;
        for (int r = 2; r <= filas; ++r) {
            if (r < filas && vfxRef_->TextMatrix(r, c) == vfxRef_->TextMatrix(inicio, c)) continue;
            if (r - inicio > 1) vfxRef_->setSpan(inicio, c, r - inicio, 1);
            inicio = r;
        }
    }
}

void FrmAdmRef::GuardarPreferencia() {
    if (cboCol_->count() == 0) return;
    const int valor = chkBus_->isChecked() ? 1 : 0;
    GuardarPreferenciaBusqueda(AbrirConexion(), valor);
    cmdBuscar_->setEnabled(valor != 1);
    if (txtBus_->isVisible() && txtBus_->isEnabled()) txtBus_->setFocus();
    CerrarConexion();
}

// ---------------------------------------------------------------- events

void FrmAdmRef::TeclaCaja(QKeyEvent* evento) {
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (busquedaTecleada_) Buscar();
        break;
    case Qt::Key_Up: cboCol_->setFocus(); break;
    case Qt::Key_Down: vfxRef_->setFocus(); break;
    case Qt::Key_F2:
        chkBus_->setChecked(!chkBus_->isChecked());
        GuardarPreferencia();
        break;
    default: break;
    }
}

bool FrmAdmRef::eventFilter(QObject* objeto, QEvent* evento) {
    const QEvent::Type tipo = evento->type();
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && (caja == txtBus_ || caja == txtBu1_ || caja == txtBu2_ || caja == txtBu3_)) {
        if (tipo == QEvent::KeyPress) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const int k = tecla->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_F2) {
                TeclaCaja(tecla);
                return true;
            }
            if (!tecla->text().isEmpty()) {
                const QString limpio = LimpiarTextoBusqueda(tecla->text());
                if (limpio.isEmpty() && tecla->key() != Qt::Key_Backspace) return true;  // a quote: dropped
                busquedaTecleada_ = true;
            }
        } else if (tipo == QEvent::FocusIn) {
            FijarColorFondo(caja, ColorAmarillo);
            HabilitarGrilla(*vfxRef_);
            caja->selectAll();
        } else if (tipo == QEvent::FocusOut) {
            RestaurarColorTexto(caja);
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (objeto == cboCol_ || objeto == cboBus_) {
        auto* combo = static_cast<QComboBox*>(objeto);
        if (tipo == QEvent::FocusIn) {
            FijarColorFondo(combo, ColorAmarillo);
            HabilitarGrilla(*vfxRef_);
        } else if (tipo == QEvent::FocusOut) {
            RestaurarColorCombo(combo);
        } else if (tipo == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(evento)->key();
            if (objeto == cboCol_ && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
                for (QWidget* w : std::initializer_list<QWidget*>{txtBus_, txtBu1_, cboBus_})
                    if (w->isVisible()) {
                        w->setFocus();
                        break;
                    }
                return true;
            }
            if (objeto == cboBus_ && k == Qt::Key_Backspace) {
                cboCol_->setFocus();
                return true;
            }
            if (objeto == cboBus_ && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
                vfxRef_->setFocus();
                return true;
            }
        }
        return QWidget::eventFilter(objeto, evento);
    }
    if (objeto == vfxRef_ && tipo == QEvent::FocusIn) {
        SeleccionarPrimeraFila(*vfxRef_);
    } else if (objeto == vfxRef_->viewport() && tipo == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(evento)->position().toPoint();
        const int fila = vfxRef_->rowAt(p.y());
        const int columna = vfxRef_->columnAt(p.x());
        vfxRef_->setToolTip(fila > 0 && columna >= 0 ? vfxRef_->TextMatrix(fila, columna) : QString());
    } else if (auto* boton = qobject_cast<QPushButton*>(objeto)) {
        if (tipo == QEvent::FocusIn && boton != cmdBuscar_) FijarColorFondo(boton, ColorAmarillo);
        else if (tipo == QEvent::FocusOut && boton != cmdBuscar_) FijarColorFondo(boton, ColorCaraBoton);
        else if (tipo == QEvent::Enter) {
            if (boton == cmdNuevo_) MostrarAyudaBoton(boton, QStringLiteral("NU4"));
            else if (boton == cmdImprimir_) MostrarAyudaBoton(boton, QStringLiteral("IM1"));
            else if (boton == cmdCancelar_) MostrarAyudaBoton(boton, QStringLiteral("CA1"));
            else if (boton == cmdBuscar_) MostrarAyudaBoton(boton, QStringLiteral("BUS"));
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmAdmRef::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) {
        MostrarMenuFondo(evento->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
