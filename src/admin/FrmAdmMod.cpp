/*
 * Drives the record-correction window. CmdNuevo_Click asks for a record through the key's picker,
 * the programme menu or the current user, and CargarRegistro loads it with the option lists its
 * list rows need. Mostrar then turns each row into one property of the grid. The property grid
 * calls ValidarFila before it takes a typed value and FilaCambiada after it, which writes the
 * value (or its code) back into registro_ and enables "&Aceptar". CmdAceptar_Click checks the
 * passwords and the record, asks once and saves inside one data call. libre_ tells whether a
 * record is held: Sostener clears it, while Guardado and Liberar set it and reset the buttons to
 * match.
 */
#include "admin/FrmAdmMod.h"

#include <QChildEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/usuarios.h"
#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/grillas.h"
#include "core/menus_emergentes.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/conteos.h"
#include "domain/establecimiento.h"
#include "domain/reglas_registros.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "ui/cajas.h"
#include "ui/modales.h"
#include "ui/propiedades.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

// The label and value column widths, handed both to the property grid and to the grid's own layout
// so the two agree.
const std::vector<int> kAnchos = {3150, 11600};

// The picker that chooses the record of a key.
QString SelectorDe(const QString& clave) {
    // Only these keys have a picker; any other key, including AdmModUsu and AdmModPrg (handled
    // before the lookup), gets an empty string and so no window.
    static const QHash<QString, QString> selectores = {
        {QStringLiteral("AdmModPac"), QStringLiteral("OtrLisPac")}, {QStringLiteral("AdmModPsr"), QStringLiteral("OtrLisPsr")},
        {QStringLiteral("AdmModDsr"), QStringLiteral("OtrLisDsr")}, {QStringLiteral("AdmModRep"), QStringLiteral("OtrLisRep")},
        {QStringLiteral("AdmModDia"), QStringLiteral("OtrLisDia")}, {QStringLiteral("AdmModPro"), QStringLiteral("OtrLisPro")},
        {QStringLiteral("AdmModRec"), QStringLiteral("OtrLisRec")}, {QStringLiteral("AdmModSum"), QStringLiteral("OtrLisSel")},
        {QStringLiteral("AdmModLot"), QStringLiteral("OtrLisLot")}};
    return selectores.value(clave);
}

// The three password rows (current, new, confirmed), which FilaCambiada and eventFilter mask.
bool EsClave(const FilaModificacion& f) {
    return f.campo == CampoClaveActual || f.campo == CampoClaveNueva || f.campo == CampoClaveConfirmada;
}

// Lets a text rule marked lowercase use the e-mail filter in place of its own filter when Mostrar
// builds the property.
void FiltrarCorreoTecleado(int& k) { FiltrarCorreoMinusculas(k); }

} // namespace

FrmAdmMod::FrmAdmMod(const QString& clave, QWidget* padre) : VentanaTrabajo(clave, "FrmAdmMod", padre) {
    setWindowTitle(TituloModificacion(clave));
    // Only keys that EsClaveModificacion accepts get a title image, named after the key with
    // ".jpg"; the others get an empty name.
    PicTit = CrearImagenTitulo(this, EsClaveModificacion(clave) ? clave + QStringLiteral(".jpg") : QString());
    VfxMod = CrearGrilla(this, "VfxMod");
    propiedades_ = new GrillaPropiedades(VfxMod, kAnchos[0], kAnchos[1]);
    ConfigurarEncabezadoGrilla(*VfxMod, {QStringLiteral("Lista de Registros"), QStringLiteral("Registro")});
    ConfigurarAnchosGrilla(*VfxMod, kAnchos);
    FijarAnchoDisenado(VfxMod, kAnchos);
    CmdNuevo = CrearBotonAyuda(this, "CmdNuevo", QStringLiteral("&Nuevo"), QStringLiteral("NU2"));
    CmdAceptar = CrearBotonAyuda(this, "CmdAceptar", QStringLiteral("&Aceptar"), QStringLiteral("AC2"));
    CmdCancelar = CrearBotonAyuda(this, "CmdCancelar", QStringLiteral("&Cancelar"), QStringLiteral("CA1"));
    connect(CmdNuevo, &QPushButton::clicked, this, &FrmAdmMod::CmdNuevo_Click);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmAdmMod::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmAdmMod::CmdCancelar_Click);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PicTit);
    auto* ayuda = new QLabel(QStringLiteral("Enter o doble clic: modificar la fila; Enter: agregar el dato; "
                                            "Esc: cancelar la modificación de la fila."),
                             this);
    ayuda->setObjectName(QStringLiteral("LblAyu"));
    raiz->addWidget(ayuda);
    raiz->addWidget(VfxMod, 1);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdNuevo, CmdCancelar});

    // Mostrar names each property by its row index as text, so nombre.toInt() gets the row of
    // registro_->filas back.
    propiedades_->validar = [this](const QString& nombre, const QString& valor) { return ValidarFila(nombre.toInt(), valor); };
    propiedades_->alCambiar = [this](const QString& nombre, const QString& valor) { FilaCambiada(nombre.toInt(), valor); };
    // The viewport sees each editor the grid creates, which eventFilter uses to mask password
    // rows.
    VfxMod->viewport()->installEventFilter(this);
    ConectarGrillaVentana(this, *VfxMod, true);

    // Nothing is editable and nothing can be saved until a record is held.
    DeshabilitarGrilla(*VfxMod);
    VfxMod->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setFocus();
}

// ---- choosing and loading

void FrmAdmMod::CmdNuevo_Click() {
    // The picker calls CargarRegistro while its modal window runs; with this flag set,
    // CargarRegistro only loads, and the hold is done below once the choice returns.
    eligiendo_ = true;
    // Cleared first so that a cancelled choice leaves registro_ empty and the branch below
    // highlights "&Nuevo" instead of holding a stale record.
    registro_.reset();
    propiedades_->Fijar({});
    if (Clave() == QLatin1String("AdmModUsu")) {
        CargarUsuarios();
    } else if (Clave() == QLatin1String("AdmModPrg")) {
        ElegirPrograma();
    } else if (const QString selector = SelectorDe(Clave()); !selector.isEmpty()) {
        MostrarVentanaModal(selector, this);
    }
    eligiendo_ = false;
    if (!registro_) {
        FijarColorFondo(CmdNuevo, ColorAmarillo);
        CmdNuevo->setFocus();
        return;
    }
    Sostener();
}

// A record held: the grid open for editing.
void FrmAdmMod::Sostener() {
    // "&Aceptar" stays off even while holding: only an accepted row change in FilaCambiada turns
    // it on.
    libre_ = false;
    HabilitarGrilla(*VfxMod);
    VfxMod->setEnabled(true);
    CmdNuevo->setEnabled(false);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    CmdAceptar->setEnabled(false);
    VfxMod->setFocus();
    SeleccionarPrimeraFila(*VfxMod);
}

void FrmAdmMod::ElegirPrograma() {
    int elegido = 0;
    if (!Datos().Ejecutar([&](Conexion& db) {
            // Programmes are counted under "Mod"; with none, no menu is shown and elegido stays 0.
            const int programas = ContarProgramas(db, QStringLiteral("Mod"));
            if (programas == 0) return;
            if (const auto e = ElegirEnMenu(PropietarioMenu::Variable, QStringLiteral("MnuPrg"), PosicionMenuSobre(CmdNuevo, programas)))
                elegido = e->numero;
        }))
        return;
    // Only a positive number is loaded; 0 means no programme was chosen.
    if (elegido > 0) CargarRegistro(elegido);
}

// The user window always edits the current user's own record, UsuarioActual being its id.
void FrmAdmMod::CargarUsuarios() { CargarRegistro(UsuarioActual); }

void FrmAdmMod::CargarRegistro(int id) {
    std::optional<RegistroModificacion> r;
    QHash<QString, std::vector<OpcionLista>> opciones;
    // The record and its option lists come from one data call; each validator's list is fetched
    // once even when several rows share it.
    if (!Datos().Ejecutar([&](Conexion& db) {
            r = CargarRegistroModificacion(db, Clave(), id);
            if (!r) return;
            for (const FilaModificacion& f : r->filas)
                if (f.editor == EditorFila::Lista && !opciones.contains(f.validador))
                    opciones.insert(f.validador, OpcionesLista(db, f.validador));
        }))
        return;
    // Cleared on every load attempt, refused or not.
    contrasenaDigitada_.clear();
    if (!r) {
        // A missing result reads as a programme that cannot be modified under AdmModPrg, otherwise
        // as a record that is gone or incomplete.
        MostrarMensajeAdvertencia(Clave() == QLatin1String("AdmModPrg")
                                      ? QStringLiteral("No se puede modificar los registros de este programa de salud.")
                                      : QStringLiteral("No se puede modificar este registro: ya no existe o le faltan datos."));
        return;
    }
    // Only a successful load replaces the held record and its options.
    registro_ = std::move(r);
    opciones_ = std::move(opciones);
    Mostrar();
    // Handed a record outside "&Nuevo" (a list opened by another window): held at once.
    if (!eligiendo_) Sostener();
}

// The rows as the property grid shows and edits them.
void FrmAdmMod::Mostrar() {
    std::vector<Propiedad> p;
    for (size_t i = 0; i < registro_->filas.size(); ++i) {
        const FilaModificacion& f = registro_->filas[i];
        // The row's index becomes the property's name, which ValidarFila and FilaCambiada turn
        // back into the index.
        const QString nombre = QString::number(i);
        // A row that is not editable is always shown read-only, whatever editor it names.
        switch (f.editable ? f.editor : EditorFila::Ninguno) {
        case EditorFila::Texto: {
            const ReglaTexto regla = ReglaValidador(f.validador);
            // A nonzero length on the row overrides the rule's; with a row length of 0 and a rule
            // length of 40, the box takes 40.
            p.emplace_back(nombre, f.etiqueta, f.valor, TipoPropiedad::Texto, QStringList{},
                           regla.minusculas ? FiltrarCorreoTecleado : regla.filtro, f.largo ? f.largo : regla.largo,
                           regla.mayusculas);
            break;
        }
        case EditorFila::Lista: {
            QStringList textos;
            // The grid gets only the option texts; their codes stay in opciones_ for FilaCambiada
            // to look up.
            for (const OpcionLista& o : opciones_.value(f.validador)) textos << o.texto;
            p.emplace_back(nombre, f.etiqueta, f.valor, TipoPropiedad::Lista, textos);
            break;
        }
        case EditorFila::Fecha: p.emplace_back(nombre, f.etiqueta, f.valor, TipoPropiedad::Fecha); break;
        case EditorFila::Ninguno: p.emplace_back(nombre, f.etiqueta, f.valor, TipoPropiedad::SoloLectura); break;
        }
    }
    propiedades_->Fijar(std::move(p));
}

// ---- editing a row

bool FrmAdmMod::ValidarFila(int indice, const QString& valor) {
    // No record or an index outside the rows refuses the value.
    if (!registro_ || indice < 0 || indice >= static_cast<int>(registro_->filas.size())) return false;
    const FilaModificacion& f = registro_->filas[static_cast<size_t>(indice)];
    // The text editor inside the grid, coloured and focused when a value is refused.
    auto* caja = VfxMod->findChild<QLineEdit*>(QStringLiteral("TxtPro"));
    switch (f.editor) {
    case EditorFila::Texto:
        if (valor.trimmed().isEmpty()) {
            MostrarMensajeAdvertencia(QStringLiteral("Registrar la modificación correspontiente."));
            if (caja) {
                FijarColorFondo(caja, ColorAmarillo);
                caja->setFocus();
            }
            return false;
        }
        // For the cost rows, a true result from ValidarCosto refuses the value.
        if (f.validador == QLatin1String("RegistrarCosto") && caja && ValidarCosto(caja)) return false;
        break;
    case EditorFila::Lista:
    case EditorFila::Fecha:
        // A list or date that is empty, or still holds "01/01/1900", counts as not chosen.
        if (valor.isEmpty() || valor == QLatin1String("01/01/1900")) {
            MostrarMensajeAdvertencia(QStringLiteral("Seleccionar la modificación correspontiente."));
            return false;
        }
        break;
    // Rows without an editor never accept a value.
    case EditorFila::Ninguno: return false;
    }
    // Setting a user INACTIVO asks twice; a no to either question keeps the old value.
    if (f.campo == QLatin1String("UsuAct") && valor == QLatin1String("INACTIVO")) {
        const QString usuario = registro_->Valor(QStringLiteral("UsuNom"));
        if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que desea INACTIVAR el usuario: ") + usuario +
                                        QStringLiteral("?\nUna vez inactivado el usuario y cerrado el sistema este quedara "
                                                       "inactivo ¡DEFINITIVAMENTE!"),
                                    QStringLiteral("Que")))
            return false;
        if (!MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que desea INACTIVAR el usuario: ") + usuario +
                                        QStringLiteral("?"),
                                    QStringLiteral("Exc")))
            return false;
    }
    if (f.campo == QLatin1String("PacFch")) {
        // The birth date its register would refuse is refused here too, before the age is asked.
        if (MostrarSiRechazo(VerificarFechaNacimiento(TextoAFecha(valor), Hoy()), this)) {
            // Focus goes back to the open editor in the value column so the date can be retyped.
            if (auto* editor = VfxMod->cellWidget(VfxMod->currentRow(), 1)) editor->setFocus();
            return false;
        }
        // The age from the date to today is asked twice; a no to either refuses the date.
        const QString edad = CalcularTiempoTranscurrido(TextoAFecha(valor), Hoy());
        if (!MostrarMensajePregunta(QStringLiteral("¿Esta seguro que la edad del paciente es de: (") + edad + QStringLiteral(")?"),
                                    QStringLiteral("Que")))
            return false;
        if (!MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que la edad es de: (") + edad + QStringLiteral(")?"),
                                    QStringLiteral("Exc")))
            return false;
    }
    return true;
}

void FrmAdmMod::FilaCambiada(int indice, const QString& valor) {
    if (!registro_ || indice < 0 || indice >= static_cast<int>(registro_->filas.size())) return;
    FilaModificacion& f = registro_->filas[static_cast<size_t>(indice)];
    const QString nombre = QString::number(indice);
    if (EsClave(f)) {
        // The typed password stays in the row model; the grid shows only a mask.
        if (f.campo == CampoClaveActual) {
            // The current password is kept only in contrasenaDigitada_; its row holds the mask
            // like the others.
            contrasenaDigitada_ = valor;
        } else {
            // A new or confirmed password typed while no current password was typed also empties
            // the current row, both in the model and in the grid, whose property name is its index
            // found by pointer difference.
            if (contrasenaDigitada_.isEmpty()) {
                FilaModificacion* actual = registro_->Fila(CampoClaveActual);
                actual->valor.clear();
                propiedades_->FijarValor(QString::number(actual - registro_->filas.data()), QString());
            }
            // The new and confirmed passwords go into codigo; valor only ever holds the mask.
            f.codigo = valor;
        }
        f.valor = MascaraClave;
        propiedades_->FijarValor(nombre, MascaraClave);
    } else if (f.editor == EditorFila::Texto) {
        // Text is stored trimmed, and the grid is rewritten only when trimming changed it: " abc "
        // is stored and shown as "abc".
        f.valor = valor.trimmed();
        if (f.valor != valor) propiedades_->FijarValor(nombre, f.valor);
    } else if (f.editor == EditorFila::Lista) {
        f.valor = valor;
        // The code of the option whose text matches; with no match codigo keeps its old value, and
        // with duplicate texts the last one wins.
        for (const OpcionLista& o : opciones_.value(f.validador))
            if (o.texto == valor) f.codigo = o.codigo;
    } else if (f.editor == EditorFila::Fecha) {
        f.valor = valor;
        if (f.campo == QLatin1String("LotVto")) {
            // Expiries fall on the month's last day (February: the 28th).
            f.valor = FechaATexto(UltimoDiaMesVencimiento(TextoAFecha(valor)));
            if (f.valor != valor) propiedades_->FijarValor(nombre, f.valor);
        }
    }
    // Any accepted change, even one back to the old value, enables saving.
    CmdAceptar->setEnabled(true);
}

// A password row's editor hides what is typed and opens empty.
bool FrmAdmMod::eventFilter(QObject* objeto, QEvent* evento) {
    // A child added to the viewport is an editor the grid has just opened.
    if (objeto == VfxMod->viewport() && evento->type() == QEvent::ChildAdded && registro_) {
        auto* caja = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(evento)->child());
        // The grid's rows run one ahead of filas (row 1 is filas[0]), so the current row minus one
        // is the row being edited.
        const int indice = VfxMod->currentRow() - 1;
        if (caja && indice >= 0 && indice < static_cast<int>(registro_->filas.size()) &&
            EsClave(registro_->filas[static_cast<size_t>(indice)])) {
            caja->setEchoMode(QLineEdit::Password);
            // Cleared so the editor opens empty instead of showing the mask.
            caja->clear();
        }
    }
    return VentanaTrabajo::eventFilter(objeto, evento);
}

// ---- saving

void FrmAdmMod::CmdAceptar_Click() {
    // All three buttons lose their highlight first; the refusal paths below set it again where
    // needed.
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    FijarColorFondo(CmdCancelar, ColorCaraBoton);
    // With nothing held, or the record already saved, the click does nothing.
    if (!registro_ || libre_) return;
    // An editor still open would leave its value out of the record, so saving waits until it is
    // accepted or cancelled.
    if (propiedades_->Editando()) {
        MostrarMensajeAdvertencia(QStringLiteral("¡Hay un registro en proceso de modificación de dato!\n\n"
                                                 "Presione (ENTER) para modificar el dato o presione (ESCAPE) para cancelarlo."));
        if (auto* editor = VfxMod->cellWidget(VfxMod->currentRow(), 1)) editor->setFocus();
        return;
    }
    // The password rules are checked on the typed values first, then the record is verified
    // against the database; a failed data call ends silently and a rejection is shown.
    if (MostrarSiRechazo(VerificarClavesUsuario(*registro_, contrasenaDigitada_), this)) return;
    Veredicto veredicto;
    if (!Datos().Ejecutar([&](Conexion& db) { veredicto = VerificarModificacion(db, *registro_, contrasenaDigitada_); })) return;
    if (MostrarSiRechazo(veredicto, this)) return;
    // Declining highlights "&Aceptar" so the save can be asked for again.
    if (!MostrarMensajePregunta(QStringLiteral("¿Desea guardar las modificaciones registradas?"), QStringLiteral("Que"))) {
        FijarColorFondo(CmdAceptar, ColorAmarillo);
        CmdAceptar->setFocus();
        return;
    }
    // The lambda saves these copies of the record and the typed password.
    const RegistroModificacion guardado = *registro_;
    const QString clave = contrasenaDigitada_;
    if (!Datos().Ocupado().Ejecutar([&](Conexion& db) {
            GuardarModificacion(db, guardado, clave);
            // When saving the user's own record, the session is reloaded and each of the four
            // preferences becomes 1 when its field is "ACTIVO" and 0 otherwise.
            if (guardado.clave == QLatin1String("AdmModUsu")) {
                // The session follows the saved record at once (shortcuts, preferences).
                RecargarUsuario(db);
                auto bandera = [&](const char* campo) {
                    return guardado.Valor(QString::fromLatin1(campo)) == QLatin1String("ACTIVO") ? 1 : 0;
                };
                PreferenciaVencimiento = bandera("UsuVto");
                PreferenciaDisponibilidad = bandera("UsuDis");
                PreferenciaSaldoFuente = bandera("UsuSdo");
                PreferenciaCosto = bandera("UsuCos");
            }
        }))
        return;
    Guardado();
}

void FrmAdmMod::Guardado() {
    contrasenaDigitada_.clear();
    // The window is free again, so the next "&Cancelar" closes it; the saved values stay in the
    // grid but cannot be edited.
    libre_ = true;
    ResaltarGrilla(*VfxMod);
    VfxMod->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
    MostrarMensajeInformacion(QStringLiteral("Las modificaciones se guardaron correctamente."));
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    FijarColorFondo(CmdNuevo, ColorAmarillo);
    CmdNuevo->setFocus();
}

// ---- leaving

void FrmAdmMod::CmdCancelar_Click() {
    // Free, "&Cancelar" closes the window; holding a record, it only drops the record unsaved.
    if (libre_) {
        Cerrar();
        return;
    }
    Liberar();
}

void FrmAdmMod::Liberar() {
    // Everything held is dropped, and "&Cancelar" is left highlighted and focused so a second
    // press closes the window.
    contrasenaDigitada_.clear();
    registro_.reset();
    propiedades_->Fijar({});
    libre_ = true;
    FijarColorFondo(CmdAceptar, ColorCaraBoton);
    FijarColorFondo(CmdNuevo, ColorCaraBoton);
    FijarColorFondo(CmdCancelar, ColorAmarillo);
    DeshabilitarGrilla(*VfxMod);
    VfxMod->setEnabled(false);
    CmdAceptar->setEnabled(false);
    CmdNuevo->setEnabled(true);
    CmdCancelar->setFocus();
}

} // namespace pluva
