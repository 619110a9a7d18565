#include "admin/FrmAdmAct.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

#include "ui/controles.h"
#include "core/ayudas.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/menus_emergentes.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"

namespace pluva {
namespace {

QString Titulo(const QString& clave) {
    const auto* d = DescripcionActualizacionPorClave(clave);
    QString t = QStringLiteral("Administración > Actualizaciones");
    if (!d) return t;
    if (clave == QLatin1String("AdmActPre")) return t + QStringLiteral(" > Servicios ") + NombreFuente1;
    if (clave == QLatin1String("AdmActPrp")) return t + QStringLiteral(" > Servicios ") + NombreFuente2;
    return t + QStringLiteral(" > ") + d->leyenda;
}

QString Imagen(const QString& clave) {
    if (clave == QLatin1String("AdmActPre")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("AdmActPreL812.jpg");
        if (NombreFuente1 == QLatin1String("ZEB")) return QStringLiteral("AdmActPreZEB.jpg");
    }
    return clave + QStringLiteral(".jpg");
}

QString TituloDialogo(const QString& clave, const DescripcionActualizacion& d) {
    const QString t = QStringLiteral("Abrir Archivo de Actualización (");
    if (clave == QLatin1String("AdmActPre")) return t + QStringLiteral("Servicios ") + NombreFuente1 + QStringLiteral(")");
    if (clave == QLatin1String("AdmActPrp"))
        return t + QStringLiteral("Servicios ") + NombreFuente2 + QStringLiteral(" (") + AccionMenu + QStringLiteral("))");
    return t + d.leyenda + QStringLiteral(")");
}

void Mostrar(TipoMensaje tipo, const QString& texto) {
    switch (tipo) {
    case TipoMensaje::Critico: MostrarMensajeError(texto); break;
    case TipoMensaje::Advertencia: MostrarMensajeAdvertencia(texto); break;
    default: MostrarMensajeInformacion(texto); break;
    }
}

QLineEdit* CajaArchivo(QWidget* padre, const char* nombre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

} // namespace

bool ElegirProgramaConServicios(QWidget* ancla) {
    const auto programas = ProgramasConServicios(AbrirConexion());
    if (programas.empty()) return false;
    ContextoMenu = QStringLiteral("Boton");
    OpcionMenu = 0;
    AccionMenu = QStringLiteral("0");
    QMenu menu(ancla);
    menu.setObjectName(QStringLiteral("MnuPrg"));
    menu.setTitle(QStringLiteral("Programas"));
    for (size_t i = 0; i < programas.size(); ++i) {
        QAction* a = menu.addAction(programas[i].sigla);
        a->setObjectName(QStringLiteral("MnuPrgP%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        const ProgramaServicios p = programas[i];
        QObject::connect(a, &QAction::triggered, &menu, [p] {
            OpcionMenu = p.id;
            ProgramaSeleccionado = p.id;
            AccionMenu = p.sigla;
            SiglaProgramaSeleccionado = p.sigla;
        });
    }
    const QSize tamano = menu.sizeHint();
    EjecutarMenu(menu, ancla->mapToGlobal(QPoint(0, -tamano.height())));
    return OpcionMenu != 0;
}

FrmAdmAct::FrmAdmAct(QWidget* padre) : QWidget(padre), clave_(VentanaActual) {
    setObjectName(QStringLiteral("FrmAdmAct"));
    descripcion_ = DescripcionActualizacionPorClave(clave_);
    setWindowTitle(Titulo(clave_));

    picTit_ = new QLabel(this);
    picTit_->setObjectName(QStringLiteral("PicTit"));
    const QString imagen = RutaPrograma(QStringLiteral("Imagenes/") + Imagen(clave_));
    if (QFileInfo::exists(imagen)) picTit_->setPixmap(QPixmap(imagen));

    lblTex_ = new QLabel(this);
    lblTex_->setObjectName(QStringLiteral("LblTex"));
    lblTex_->setWordWrap(true);
    if (descripcion_) lblTex_->setText(descripcion_->nota);

    txtExa_ = CajaArchivo(this, "TxtExa");
    txtNro_ = CajaArchivo(this, "TxtNro");
    txtNom_ = CajaArchivo(this, "TxtNom");
    txtFch_ = CajaArchivo(this, "TxtFch");

    auto boton = [this](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        return b;
    };
    cmdNuevo_ = boton("CmdNuevo", QStringLiteral("&Nuevo"));
    cmdExaminar_ = boton("CmdExaminar", QStringLiteral("..."));
    cmdAceptar_ = boton("CmdAceptar", QStringLiteral("&Aceptar"));
    cmdCancelar_ = boton("CmdCancelar", QStringLiteral("&Cancelar"));
    cmdExaminar_->setToolTip(QStringLiteral("Buscar el archivo de actualización (*.act)"));
    cmdExaminar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    connect(cmdNuevo_, &QPushButton::clicked, this, &FrmAdmAct::Nuevo);
    connect(cmdExaminar_, &QPushButton::clicked, this, &FrmAdmAct::Examinar);
    connect(cmdAceptar_, &QPushButton::clicked, this, &FrmAdmAct::Aceptar);
    connect(cmdCancelar_, &QPushButton::clicked, this, &FrmAdmAct::Cancelar);

    // The staging grids hold the file's tables between examining and installing; they are
    // never shown.
    for (int g = 1; g <= 9; ++g) {
        auto* grilla = new Grilla(this);
        grilla->setObjectName(QStringLiteral("VfxRe%1").arg(g));
        grilla->hide();
        vfxRe_[g] = grilla;
    }

    auto* l = new QGridLayout(this);
    l->addWidget(picTit_, 0, 0, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Archivo:"), this), 1, 0);
    l->addWidget(txtExa_, 1, 1, 1, 2);
    l->addWidget(cmdExaminar_, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Registros:"), this), 2, 0);
    l->addWidget(txtNro_, 2, 1);
    l->addWidget(new QLabel(QStringLiteral("Lista:"), this), 3, 0);
    l->addWidget(txtNom_, 3, 1, 1, 3);
    l->addWidget(new QLabel(QStringLiteral("Fecha:"), this), 4, 0);
    l->addWidget(txtFch_, 4, 1);
    l->addWidget(lblTex_, 5, 0, 1, 4);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdNuevo_);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdCancelar_);
    l->addLayout(botones, 6, 0, 1, 4);

    FormatearGrillas();
    PintarDatosArchivo(ColorSombraBoton);
    enEspera_ = true;
}

// ---------------------------------------------------------------- helpers

void FrmAdmAct::FormatearGrillas() {
    if (!descripcion_) return;
    for (const auto& t : descripcion_->tablas) {
        Grilla& g = *vfxRe_[t.grilla];
        ConfigurarEncabezadoGrilla(g, t.titulos);
        ConfigurarAnchosGrilla(g, std::vector<int>(static_cast<size_t>(t.titulos.size()), 1200));
    }
}

void FrmAdmAct::LlenarGrillas() {
    if (!descripcion_) return;
    for (const auto& t : descripcion_->tablas) {
        Grilla& g = *vfxRe_[t.grilla];
        const auto& filas = archivo_.filas[t.grilla];
        g.SetRows(1 + static_cast<int>(filas.size()));
        for (int r = 0; r < static_cast<int>(filas.size()); ++r)
            for (int c = 0; c < t.titulos.size() && c < filas[r].size(); ++c) g.SetTextMatrix(r + 1, c, filas[r][c]);
    }
}

void FrmAdmAct::LimpiarDatosArchivo() {
    for (auto* t : {txtExa_, txtNro_, txtNom_, txtFch_}) t->clear();
}

void FrmAdmAct::PintarDatosArchivo(ColorVB color) {
    for (auto* t : {txtExa_, txtNro_, txtNom_, txtFch_}) FijarColorFondo(t, color);
}

void FrmAdmAct::Bloquear() {
    enEspera_ = true;
    cmdExaminar_->setEnabled(false);
    cmdAceptar_->setEnabled(false);
    cmdNuevo_->setEnabled(true);
}

void FrmAdmAct::CerrarVentana() {
    // While no stage is recorded the main window keeps the update-phase menus (it applies
    // them when this window closes); afterwards the stage's own profile.
    if (RestriccionActual != 0) AplicarRestriccion();
    close();
}

// ---------------------------------------------------------------- steps

void FrmAdmAct::Nuevo() {
    if (!descripcion_) return;
    LimpiarDatosArchivo();
    archivo_ = ArchivoExaminado{};
    Conexion& c = AbrirConexion();
    if (clave_ == QLatin1String("AdmActPrp")) {
        if (!ElegirProgramaConServicios(cmdNuevo_)) {
            CerrarConexion();
            FijarColorFondo(cmdNuevo_, ColorAmarillo);
            cmdNuevo_->setFocus();
            return;
        }
        programa_ = OpcionMenu;
        setWindowTitle(QStringLiteral("Administración > Actualizaciones > Servicios ") + NombreFuente2 + QStringLiteral(" (") +
                       AccionMenu + QStringLiteral(")"));
        FormatearGrillas();
    } else {
        FormatearGrillas();
        fechaRequerida_ = CargarFechaRequerida(c, descripcion_->idVersion);
    }
    CerrarConexion();
    PintarDatosArchivo(ColorBlanco);
    enEspera_ = false;
    cmdExaminar_->setEnabled(true);
    cmdAceptar_->setEnabled(true);
    cmdNuevo_->setEnabled(false);
}

void FrmAdmAct::Examinar() {
    if (!descripcion_) return;
    FijarColorFondo(cmdExaminar_, ColorCaraBoton);
    LimpiarDatosArchivo();
    FormatearGrillas();
    archivo_ = ArchivoExaminado{};

    const QString ruta =
        ObtenerDialogos().AbrirArchivo(TituloDialogo(clave_, *descripcion_), FiltroArchivosActualizacion, QString());
    if (ruta.isEmpty()) {
        FijarColorFondo(cmdExaminar_, ColorAmarillo);
        return;
    }
    txtExa_->setText(QDir::toNativeSeparators(ruta));
    archivo_ = ExaminarArchivoActualizacion(ruta, clave_, fechaRequerida_, programa_, CodigoEstablecimiento);
    if (!archivo_.aceptado) {
        if (archivo_.encabezadoLeido) {
            txtNom_->setText(archivo_.nombre);
            txtFch_->setText(archivo_.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        }
        Mostrar(archivo_.tipoMensaje, archivo_.mensaje);
        FijarColorFondo(cmdExaminar_, ColorAmarillo);
        return;
    }
    txtNom_->setText(archivo_.nombre);
    txtFch_->setText(archivo_.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    LlenarGrillas();
    txtNro_->setText(QString::number(archivo_.registros));
    cmdAceptar_->setEnabled(true);
    cmdAceptar_->setFocus();
}

void FrmAdmAct::Aceptar() {
    if (!descripcion_) return;
    FijarColorFondo(cmdAceptar_, ColorCaraBoton);
    if (txtExa_->text().isEmpty()) {
        MostrarMensajeAdvertencia(descripcion_->mensajeBusque);
        cmdExaminar_->setFocus();
        return;
    }
    if (vfxRe_[1]->Rows() <= 1 || !archivo_.aceptado) {
        MostrarMensajeAdvertencia(descripcion_->mensajeVacio);
        cmdExaminar_->setFocus();
        return;
    }
    if (!MostrarMensajePregunta(descripcion_->pregunta, QStringLiteral("Que"))) {
        cmdExaminar_->setFocus();
        return;
    }

    setCursor(Qt::WaitCursor);
    setEnabled(false);
    const ResultadoInstalacion r = InstalarActualizacion(AbrirConexion(), clave_, archivo_, programa_);
    CerrarConexion();
    unsetCursor();
    setEnabled(true);
    if (!r.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo realizar la actualización; los datos quedaron como estaban.\n") +
                            r.error);
        cmdExaminar_->setFocus();
        return;
    }
    PintarDatosArchivo(ColorAqua);
    Bloquear();
    if (!r.avisos.isEmpty()) MostrarMensajeAdvertencia(r.avisos.join(QLatin1Char('\n')));
    MostrarMensajeInformacion(MensajeActualizacionCorrecta);
    FijarColorFondo(cmdCancelar_, ColorAmarillo);
    cmdCancelar_->setFocus();
}

void FrmAdmAct::Cancelar() {
    if (enEspera_) {
        CerrarVentana();
        return;
    }
    LimpiarDatosArchivo();
    FormatearGrillas();
    archivo_ = ArchivoExaminado{};
    PintarDatosArchivo(ColorSombraBoton);
    Bloquear();
}

// ---------------------------------------------------------------- cues

bool FrmAdmAct::eventFilter(QObject* objeto, QEvent* evento) {
    auto* boton = qobject_cast<QPushButton*>(objeto);
    if (boton) {
        switch (evento->type()) {
        case QEvent::FocusIn: FijarColorFondo(boton, ColorAmarillo); break;
        case QEvent::FocusOut: FijarColorFondo(boton, ColorCaraBoton); break;
        case QEvent::Enter:
            if (boton == cmdNuevo_) MostrarAyudaBoton(boton, QStringLiteral("NU3"));
            else if (boton == cmdCancelar_) MostrarAyudaBoton(boton, QStringLiteral("CA1"));
            else if (boton == cmdAceptar_) MostrarAyudaBoton(boton, QStringLiteral("AC3"));
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void FrmAdmAct::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::RightButton) {
        MostrarMenuFondo(evento->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(evento);
}

} // namespace pluva
