#include "core/FrmOtrLog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "core/ajustes.h"
#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/carga.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/mensajes.h"
#include "platform/modal.h"

namespace pluva {
FrmOtrLog::FrmOtrLog(int idUsuario, QWidget* padre) : QDialog(padre), idUsuario_(idUsuario) {
    setObjectName(QStringLiteral("FrmOtrLog"));
    setWindowTitle(QStringLiteral("Registrar Contraseña"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    LblUsu = new QLabel(this);
    LblUsu->setObjectName(QStringLiteral("LblUsu"));
    TxtCon = new QLineEdit(this);
    TxtCon->setObjectName(QStringLiteral("TxtCon"));
    TxtCon->setEchoMode(QLineEdit::Password);
    TxtCon->setMaxLength(20);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdAceptar->setAutoDefault(false);
    CmdCancelar->setAutoDefault(false);

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(QStringLiteral("Usuario:"), this), 0, 0);
    rejilla->addWidget(LblUsu, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Contraseña:"), this), 1, 0);
    rejilla->addWidget(TxtCon, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdCancelar);
    rejilla->addLayout(botones, 2, 0, 1, 2);

    // Upper case; A-Z, Ñ and digits. Enter moves to "&Aceptar"; Esc reaches the window.
    InstalarTeclas(TxtCon, [this](int& k) {
        if (k == 27) return;
        if (k == 13) {
            k = 0;
            CmdAceptar->setFocus();
            return;
        }
        ConvertirMayuscula(k);
        FiltrarAlfanumerico(k);
    });
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmOtrLog::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmOtrLog::CmdCancelar_Click);
    connect(TxtCon, &QLineEdit::editingFinished, this, [this] { RestaurarColorTexto(TxtCon); });

    // The caption whole in the title bar: its text in the bold title font, beside the window's
    // icon and buttons.
    QFont titulo = font();
    titulo.setBold(true);
    const int boton = std::max(style()->pixelMetric(QStyle::PM_TitleBarButtonSize), 24);
    setMinimumWidth(QFontMetrics(titulo).horizontalAdvance(windowTitle()) + 4 * boton + 40);

    CargarUsuario();
}

void FrmOtrLog::CargarUsuario() {
    // The installation account works with id 0 and has no row; the reports-only session also
    // runs as user 0 but only reads, and has no password to give here.
    instalacion_ = idUsuario_ <= 0 && !SesionSoloLectura;
    if (instalacion_) {
        encontrado_ = true;
        LblUsu->setText(UsuarioInstalacion());
        // Its only way in is the login: the box takes what the login's takes, so that no
        // password opens this window that never opens the login.
        TxtCon->setMaxLength(LargoMaximoClave);
        return;
    }
    const bool yaAbierta = ConexionAbierta();
    try {
        if (const auto cuenta = LeerCuentaUsuario(AbrirConexion(), idUsuario_)) {
            encontrado_ = true;
            hash_ = cuenta->clave;
            LblUsu->setText(cuenta->nombre);
        }
    } catch (const ErrorBaseDatos&) {
        encontrado_ = false;
        hash_.clear();
    }
    if (!yaAbierta) CerrarConexion();
}

void FrmOtrLog::CmdAceptar_Click() {
    const QString clave = TxtCon->text();
    if (clave.isEmpty()) {
        MostrarMensajeAdvertencia(QStringLiteral("Registrar la contraseña."));
        FijarColorFondo(TxtCon, ColorAmarillo);
        TxtCon->setFocus();
        return;
    }
    QString rechazo;
    if (instalacion_)
        rechazo = RechazoInstalacion(clave);
    else if (!encontrado_ || !VerificarClave(clave, hash_))
        rechazo = QStringLiteral("La contraseña no es correcta.");
    if (!rechazo.isEmpty()) {
        MostrarMensajeAdvertencia(rechazo);
        FijarColorFondo(TxtCon, ColorRojo);
        TxtCon->setFocus();
        TxtCon->selectAll();
        return;
    }
    done(QDialog::Accepted);
}

QString FrmOtrLog::RechazoInstalacion(const QString& clave) const {
    // Whether users exist is read now: the first one may have been registered since the login.
    // A database that cannot be read counts as having them (only a password of its own opens).
    bool hayUsuarios = true;
    const bool yaAbierta = ConexionAbierta();
    try {
        hayUsuarios = HayUsuariosRegistrados(AbrirConexion());
    } catch (const ErrorBaseDatos&) {
    }
    if (!yaAbierta) CerrarConexion();
    switch (ComprobarClaveInstalacion(clave, hayUsuarios)) {
    case IngresoInstalacion::Abierta: return QString();
    case IngresoInstalacion::Cerrada: return MensajeCuentaInstalacionCerrada();
    case IngresoInstalacion::ClaveIncorrecta: break;
    }
    return QStringLiteral("La contraseña no es correcta.");
}

void FrmOtrLog::CmdCancelar_Click() { done(QDialog::Rejected); }

void FrmOtrLog::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        CmdCancelar_Click();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        if (CmdAceptar->hasFocus()) CmdAceptar_Click();
        else if (CmdCancelar->hasFocus()) CmdCancelar_Click();
        return;
    }
    QDialog::keyPressEvent(evento);
}

bool MostrarFrmOtrLog(QWidget* padre) { return MostrarFrmOtrLog(padre, UsuarioActual); }

bool MostrarFrmOtrLog(QWidget* padre, int idUsuario) {
    FrmOtrLog frm(idUsuario, padre);
    return MostrarModal(frm) == QDialog::Accepted;
}

} // namespace pluva
