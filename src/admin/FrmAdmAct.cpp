/*
 * Installs one official list, or the official parameters, from an update file; the key the window
 * was opened with picks which. "&Nuevo" enters editing: for "AdmActPrp" after a program is chosen,
 * for the other keys after the required date is loaded. "..." examines a chosen file into
 * archivo_, whose rows the installation uses and which fills the hidden grids. "Aceptar" installs
 * archivo_ after a question, and "Cancelar" either empties and locks the window or, when it is not
 * editing, closes it.
 */
#include "admin/FrmAdmAct.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/rutas.h"
#include "core/ventanas.h"
#include "platform/dialogos.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/tamano.h"
#include "ui/programas.h"

namespace pluva {
namespace {

// With no description for the key only the base path is shown; the two service keys take their
// caption from the source names rather than from the description's leyenda.
QString Titulo(const QString& clave) {
    const auto* d = DescripcionActualizacionPorClave(clave);
    QString t = QStringLiteral("Administración > Actualizaciones");
    if (!d) return t;
    if (clave == QLatin1String("AdmActPre")) return t + QStringLiteral(" > Servicios ") + NombreFuente1;
    if (clave == QLatin1String("AdmActPrp")) return t + QStringLiteral(" > Servicios ") + NombreFuente2;
    return t + QStringLiteral(" > ") + d->leyenda;
}

// Only "AdmActPre" can switch picture, and only for the two source names tested; every other case,
// including "AdmActPre" with any other source name, uses the key plus ".jpg".
QString Imagen(const QString& clave) {
    if (clave == QLatin1String("AdmActPre")) {
        if (NombreFuente1 == QStringLiteral("Ley Nº 812")) return QStringLiteral("AdmActPreL812.jpg");
        if (NombreFuente1 == QLatin1String("ZEB")) return QStringLiteral("AdmActPreZEB.jpg");
    }
    return clave + QStringLiteral(".jpg");
}

// For "AdmActPrp" the chosen program's initials go inside the caption, which is why siglaPrograma_
// is passed in and why that key's dialog caption ends with two closing parentheses.
QString TituloDialogo(const QString& clave, const DescripcionActualizacion& d, const QString& programa) {
    const QString t = QStringLiteral("Abrir Archivo de Actualización (");
    if (clave == QLatin1String("AdmActPre")) return t + QStringLiteral("Servicios ") + NombreFuente1 + QStringLiteral(")");
    if (clave == QLatin1String("AdmActPrp"))
        return t + QStringLiteral("Servicios ") + NombreFuente2 + QStringLiteral(" (") + programa + QStringLiteral("))");
    return t + d.leyenda + QStringLiteral(")");
}

// Maps the kind of message the file examination returned to the matching box; any kind other than
// critical or warning is shown as information.
void Mostrar(TipoMensaje tipo, const QString& texto) {
    switch (tipo) {
    case TipoMensaje::Critico: MostrarMensajeError(texto); break;
    case TipoMensaje::Advertencia: MostrarMensajeAdvertencia(texto); break;
    default: MostrarMensajeInformacion(texto); break;
    }
}

// The file's boxes are filled only by the code, so they are read-only and skip the focus chain.
QLineEdit* CajaArchivo(QWidget* padre, const char* nombre) {
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

} // namespace

// descripcion_ may be null for an unknown key; every step below checks it before using it.
FrmAdmAct::FrmAdmAct(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAdmAct", padre) {
    descripcion_ = DescripcionActualizacionPorClave(clave);
    setWindowTitle(Titulo(clave));

    PicTit = CrearImagenTitulo(this, Imagen(clave));

    LblTex = new QLabel(this);
    LblTex->setObjectName(QStringLiteral("LblTex"));
    LblTex->setWordWrap(true);
    if (descripcion_) LblTex->setText(descripcion_->nota);

    TxtExa = CajaArchivo(this, "TxtExa");
    TxtNro = CajaArchivo(this, "TxtNro");
    TxtNom = CajaArchivo(this, "TxtNom");
    TxtFch = CajaArchivo(this, "TxtFch");
    // One width for every list: a file's path and the longest caption fit in it.
    FijarCaracteres(TxtExa, 64);

    // CmdExaminar is not among the buttons built here; it is created separately and wired to
    // CmdExaminar_Click.
    CrearBotones(QStringLiteral("NU3"), QStringLiteral("AC3"));
    CmdExaminar = CrearBoton(this, "CmdExaminar", QStringLiteral("..."));
    CmdExaminar->setToolTip(QStringLiteral("Buscar el archivo de actualización (*.act)"));
    InstalarFoco(CmdExaminar);
    connect(CmdExaminar, &QPushButton::clicked, this, &FrmAdmAct::CmdExaminar_Click);

    // The grids that show the staged tables; never shown on screen.
    for (int g = 1; g <= 9; ++g) {
        auto* grilla = new Grilla(this);
        grilla->setObjectName(QStringLiteral("VfxRe%1").arg(g));
        grilla->hide();
        VfxRe[g] = grilla;
    }

    auto* l = new QGridLayout(this);
    l->addWidget(PicTit, 0, 0, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Archivo:"), this), 1, 0);
    l->addWidget(TxtExa, 1, 1, 1, 2);
    l->addWidget(CmdExaminar, 1, 3);
    AgregarRotulada(l, QStringLiteral("Registros:"), TxtNro, 2, 0);
    l->addWidget(new QLabel(QStringLiteral("Lista:"), this), 3, 0);
    l->addWidget(TxtNom, 3, 1, 1, 3);
    AgregarRotulada(l, QStringLiteral("Fecha:"), TxtFch, 4, 0);
    l->addWidget(LblTex, 5, 0, 1, 4);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdNuevo);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    l->addLayout(botones, 6, 0, 1, 4);

    // The file's boxes are painted by state; only "..." is enabled by it.
    FijarCampos({TxtExa, TxtNro, TxtNom, TxtFch}, {CmdExaminar});
    FormatearGrillas();
    // The window starts locked, so nothing can be examined or installed until "&Nuevo" is pressed.
    FijarEstado(EstadoRegistro::Bloqueado);
}

// ---------------------------------------------------------------- helpers

void FrmAdmAct::FormatearGrillas() {
    // Each described table gets its own titles and a width of 1200 per column; for example, a
    // table with four titles gets {1200, 1200, 1200, 1200}.
    if (!descripcion_) return;
    for (const auto& t : descripcion_->tablas) {
        Grilla& g = *VfxRe[t.grilla];
        ConfigurarEncabezadoGrilla(g, t.titulos);
        ConfigurarAnchosGrilla(g, std::vector<int>(static_cast<size_t>(t.titulos.size()), 1200));
    }
}

// Row 0 is the header, so a staged table with 5 rows gives the grid 6 rows. A row holding more
// cells than the table has titles writes only as many cells as there are titles, and a shorter row
// leaves the remaining cells unset.
void FrmAdmAct::LlenarGrillas() {
    if (!descripcion_) return;
    for (const auto& t : descripcion_->tablas) {
        Grilla& g = *VfxRe[t.grilla];
        const auto& filas = archivo_.filas[t.grilla];
        g.SetRows(1 + static_cast<int>(filas.size()));
        for (int r = 0; r < static_cast<int>(filas.size()); ++r)
            for (int c = 0; c < t.titulos.size() && c < filas[r].size(); ++c) g.SetTextMatrix(r + 1, c, filas[r][c]);
    }
}

// The file's boxes, the staging and what the grids show, emptied.
void FrmAdmAct::Vaciar() {
    for (auto* t : {TxtExa, TxtNro, TxtNom, TxtFch}) t->clear();
    archivo_ = ArchivoExaminado{};
    FormatearGrillas();
}

// ---------------------------------------------------------------- steps

void FrmAdmAct::CmdNuevo_Click() {
    // Vaciar runs first so that a second "&Nuevo" never keeps an earlier file's staging.
    if (!descripcion_) return;
    Vaciar();
    if (Clave() == QLatin1String("AdmActPrp")) {
        // Cancelling the program choice leaves the window in its current state with "&Nuevo"
        // highlighted; fechaRequerida_ is not loaded on this branch.
        const auto programa = ElegirProgramaConServicios(CmdNuevo);
        if (!programa) {
            FijarColorFondo(CmdNuevo, ColorAmarillo);
            CmdNuevo->setFocus();
            return;
        }
        programa_ = programa->id;
        siglaPrograma_ = programa->texto;
        setWindowTitle(QStringLiteral("Administración > Actualizaciones > Servicios ") + NombreFuente2 + QStringLiteral(" (") +
                       siglaPrograma_ + QStringLiteral(")"));
    } else if (!Datos().Ejecutar([this](Conexion& db) { fechaRequerida_ = CargarFechaRequerida(db, descripcion_->idVersion); })) {
        // When loading the required date fails, the window stays locked.
        return;
    }
    FijarEstado(EstadoRegistro::Edicion);
}

void FrmAdmAct::CmdExaminar_Click() {
    if (!descripcion_) return;
    // Every examination starts from an empty staging, so a rejected file can never leave rows from
    // an earlier accepted one.
    FijarColorFondo(CmdExaminar, ColorCaraBoton);
    Vaciar();

    const QString ruta = ObtenerDialogos().AbrirArchivo(TituloDialogo(Clave(), *descripcion_, siglaPrograma_),
                                                         FiltroArchivosActualizacion, QString());
    // An empty path means the dialog was cancelled.
    if (ruta.isEmpty()) {
        FijarColorFondo(CmdExaminar, ColorAmarillo);
        return;
    }
    TxtExa->setText(QDir::toNativeSeparators(ruta));
    // The examination checks the file against the key, the required date, the chosen program and
    // the establishment code, and returns its verdict and message together with the staged rows.
    archivo_ = ExaminarArchivoActualizacion(ruta, Clave(), fechaRequerida_, programa_, CodigoEstablecimiento);
    if (!archivo_.aceptado) {
        // A file that is rejected after its header was read still shows its name and date, so the
        // user can see which list it was.
        if (archivo_.encabezadoLeido) {
            TxtNom->setText(archivo_.nombre);
            TxtFch->setText(archivo_.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        }
        Mostrar(archivo_.tipoMensaje, archivo_.mensaje);
        FijarColorFondo(CmdExaminar, ColorAmarillo);
        return;
    }
    TxtNom->setText(archivo_.nombre);
    TxtFch->setText(archivo_.fecha.toString(QStringLiteral("dd/MM/yyyy")));
    LlenarGrillas();
    TxtNro->setText(QString::number(archivo_.registros));
    // Aceptar is enabled only after a file has been accepted.
    CmdAceptar->setEnabled(true);
    CmdAceptar->setFocus();
}

void FrmAdmAct::CmdAceptar_Click() {
    // Outside editing the button does nothing.
    if (!descripcion_ || Estado() != EstadoRegistro::Edicion) return;
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    if (TxtExa->text().isEmpty()) {
        MostrarMensajeAdvertencia(descripcion_->mensajeBusque);
        CmdExaminar->setFocus();
        return;
    }
    // Table 1 is the one tested: when it is empty the file counts as empty, whatever the other
    // tables hold.
    if (!archivo_.aceptado || archivo_.filas[1].empty()) {
        MostrarMensajeAdvertencia(descripcion_->mensajeVacio);
        CmdExaminar->setFocus();
        return;
    }
    if (!MostrarMensajePregunta(descripcion_->pregunta, QStringLiteral("Que"))) {
        CmdExaminar->setFocus();
        return;
    }

    ResultadoInstalacion r;
    // When the database call itself fails, the window stays in editing with the same staged file,
    // so the installation can be tried again.
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) { r = InstalarActualizacion(db, Clave(), archivo_, programa_); })) {
        CmdExaminar->setFocus();
        return;
    }
    // A failed installation reports that the data stayed as it was, and the window stays ready for
    // another file.
    if (!r.correcto) {
        MostrarMensajeError(QStringLiteral("No se pudo realizar la actualización; los datos quedaron como estaban.\n") +
                            r.error);
        CmdExaminar->setFocus();
        return;
    }
    // The state becomes Guardado before the messages, so EnEspera is already true and "Cancelar"
    // then closes the window.
    FijarEstado(EstadoRegistro::Guardado);
    if (!r.avisos.isEmpty()) MostrarMensajeAdvertencia(r.avisos.join(QLatin1Char('\n')));
    MostrarMensajeInformacion(MensajeActualizacionCorrecta);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    CmdCancelar->setFocus();
}

void FrmAdmAct::CmdCancelar_Click() {
    if (EnEspera()) {
        // While no stage is recorded the main window keeps the update-phase menus (it applies
        // them when this window closes); afterwards the stage's own profile.
        if (RestriccionActual != 0) AplicarRestriccion();
        close();
        return;
    }
    // While editing, "Cancelar" only drops the file and locks the window again; it does not close
    // it.
    Vaciar();
    FijarEstado(EstadoRegistro::Bloqueado);
}

} // namespace pluva
