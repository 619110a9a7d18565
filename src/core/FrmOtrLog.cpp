#include "core/FrmOtrLog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/basedatos.h"
#include "core/claves.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/mensajes.h"
#include "platform/modal.h"

namespace pluva {
namespace {
QMap<QString, std::function<void()>>& Retornos() {
    static QMap<QString, std::function<void()>> retornos;
    return retornos;
}
} // namespace

void RegistrarRetornoClave(const QString& clave, std::function<void()> accion) { Retornos()[clave] = std::move(accion); }
void QuitarRetornoClave(const QString& clave) { Retornos().remove(clave); }
bool ExisteRetornoClave(const QString& clave) { return Retornos().contains(clave) && Retornos().value(clave); }

FrmOtrLog::FrmOtrLog(QWidget* padre) : QDialog(padre) {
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

    CargarUsuario();
}

void FrmOtrLog::CargarUsuario() {
    // Inactivating a user asks for that user's password; every other step for the operator's.
    idUsuario_ = VentanaActual == QLatin1String("AdmRegUsu") ? IdSeleccionado : UsuarioActual;
    const bool yaAbierta = ConexionAbierta();
    try {
        Conexion& c = AbrirConexion();
        Consulta q = c.Consultar(QStringLiteral("Select a.UsuId As Id, a.UsuPsw As Psw, a.UsuNom As Nom "
                                                "From TblUsuarios As a Where a.UsuId = ?1"),
                                 {idUsuario_});
        if (q.Siguiente()) {
            encontrado_ = true;
            hash_ = q.Texto(QStringLiteral("Psw"));
            LblUsu->setText(q.Texto(QStringLiteral("Nom")));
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
    if (!encontrado_ || !VerificarClave(clave, hash_)) {
        MostrarMensajeAdvertencia(QStringLiteral("La contraseña no es correcta."));
        FijarColorFondo(TxtCon, ColorRojo);
        TxtCon->setFocus();
        TxtCon->selectAll();
        return;
    }
    hide();
    const auto accion = Retornos().value(VentanaActual);
    if (accion) accion();
    done(QDialog::Accepted);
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

bool MostrarFrmOtrLog(QWidget* padre) {
    FrmOtrLog frm(padre);
    return MostrarModal(frm) == QDialog::Accepted;
}

} // namespace pluva
