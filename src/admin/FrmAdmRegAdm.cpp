/*
 * Edits the facility's administrative record, which has four parts: the facility itself, the
 * computer it runs on (CPU, RAM and OS), its PI code, and its responsible person. `Preparar` fills
 * the combos and then either puts defaults into an empty record or loads the saved one.
 * `Preparado` follows and compares the computer's detected properties with those shown. `Validar`
 * checks the fields in the order they appear on screen and stops at the first failure. `Guardar`
 * writes the facility and the responsible person, then reloads the facility data the rest of the
 * program reads. While the code is being typed, a grid below it lists the saved codes that start
 * alike.
 */
#include "admin/FrmAdmRegAdm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/establecimiento_registro.h"
#include "admin/orden_registro.h"
#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/establecimiento.h"
#include "platform/grilla.h"
#include "ui/cajas.h"
#include "ui/controles.h"
#include "ui/persona.h"
#include "ui/tamano.h"

namespace pluva {

namespace {

constexpr int kAnchoSimilares = 14750;

// Facility codes: digits and the capital letter L only.
void FiltrarCodigoPI(int& k) {
    // Only digits, the capital letter L and key code 8 pass. Any other key is set to 0.
    if (k == 8 || k == 'L' || (k >= '0' && k <= '9')) return;
    k = 0;
}

// This is shown after a computer field is found empty, to say where the value can be read.
const QString kDondeEncontrar =
    QStringLiteral("Este dato lo podrá encontrar en:\nClic en Inicio > Clic derecho en Mi PC/Equipo > Clic en Propiedades.");

}  // namespace

FrmAdmRegAdm::FrmAdmRegAdm(const QString& clave, QWidget* padre) : VentanaRegistro(clave, "FrmAdmRegAdm", padre) {
    setWindowTitle(QStringLiteral("Administración > Registros > Administrativos"));

    CrearBotones();
    CboDep = CrearCombo(this, "CboDep");
    TxtCoo = CrearTexto(this, "TxtCoo", 40);
    TxtMun = CrearTexto(this, "TxtMun", 40);
    CboCla = CrearCombo(this, "CboCla");
    TxtEst = CrearTexto(this, "TxtEst", 30);
    TxtDir = CrearTexto(this, "TxtDir", 80);
    TxtTel = CrearTexto(this, "TxtTel", 20);
    CboTip = CrearCombo(this, "CboTip");
    CboNiv = CrearCombo(this, "CboNiv");
    TxtMax = CrearTexto(this, "TxtMax", 30);
    TxtMin = CrearTexto(this, "TxtMin", 40);
    TxtCpu = CrearTexto(this, "TxtCpu", 250);
    TxtRam = CrearTexto(this, "TxtRam", 250);
    TxtWin = CrearTexto(this, "TxtWin", 250);
    TxtCod = CrearTexto(this, "TxtCod", 10);
    VfxSim = CrearGrilla(this, "VfxSim");
    FijarAnchoDisenado(VfxSim, kAnchoSimilares);
    // The responsible person's fields come from a shared helper, so that `LeerResponsable` and
    // `CargarCombosResponsable` can work on this window.
    CamposResponsable::operator=(CrearCamposResponsable(this));

    auto* raiz = new QVBoxLayout(this);
    auto grupo = [&](const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        raiz->addWidget(g);
        return new QGridLayout(g);
    };
    auto* e = grupo(QStringLiteral("Datos del Establecimiento de Salud"));
    // Puts a label at column c and the field at c+1 across `ancho` columns, so each grid row holds
    // up to two label/field pairs.
    auto campo = [](QGridLayout* g, int r, int c, const QString& etiqueta, QWidget* w, int ancho = 1) {
        g->addWidget(new QLabel(etiqueta + QLatin1Char(':')), r, c);
        g->addWidget(w, r, c + 1, 1, ancho);
    };
    campo(e, 0, 0, QStringLiteral("Servicio Departamental de Salud (SEDES)"), CboDep, 3);
    campo(e, 1, 0, QStringLiteral("Coordinación de Red (CR)"), TxtCoo, 3);
    campo(e, 2, 0, QStringLiteral("Municipio (MU)"), TxtMun, 3);
    campo(e, 3, 0, QStringLiteral("Establecimiento de Salud (ES)"), CboCla);
    e->addWidget(TxtEst, 3, 2, 1, 2);
    campo(e, 4, 0, QStringLiteral("Dirección"), TxtDir);
    campo(e, 4, 2, QStringLiteral("Teléfono/Celular"), TxtTel);
    campo(e, 5, 0, QStringLiteral("Tipo de Farmacia"), CboTip);
    campo(e, 5, 2, QStringLiteral("Nivel de Atención"), CboNiv);
    campo(e, 6, 0, QStringLiteral("Nivel de Abastecimiento Máximo (Meses)"), TxtMax);
    campo(e, 6, 2, QStringLiteral("Nivel de Abastecimiento Mínimo (Meses)"), TxtMin);
    campo(e, 7, 0, QStringLiteral("CPU"), TxtCpu, 3);
    campo(e, 8, 0, QStringLiteral("RAM"), TxtRam);
    campo(e, 8, 2, QStringLiteral("SO"), TxtWin);
    auto* c = grupo(QStringLiteral("Código PI (Punto de Información)"));
    campo(c, 0, 0, QStringLiteral("Código PI"), TxtCod);
    c->addWidget(VfxSim, 1, 0, 1, 4);
    auto* r = grupo(QStringLiteral("Datos del Responsable del Establecimiento de Salud"));
    campo(r, 0, 0, QStringLiteral("Nombres"), TxtNom);
    campo(r, 0, 2, QStringLiteral("Apellido Paterno"), TxtApe);
    campo(r, 0, 4, QStringLiteral("Apellido Materno"), TxtApm);
    campo(r, 1, 0, QStringLiteral("Documento de Identidad"), TxtIde);
    campo(r, 1, 2, QStringLiteral("Lugar de Expedición"), CboExp);
    campo(r, 2, 0, QStringLiteral("Profesión"), CboPro);
    campo(r, 2, 2, QStringLiteral("Cargo"), CboCar);
    campo(r, 3, 0, QStringLiteral("Teléfono/Celular"), TxtCel);
    campo(r, 3, 2, QStringLiteral("Correo Electrónico"), TxtCor);
    AgregarFilaBotones(raiz, {CmdAceptar, CmdNuevo, CmdCancelar});

    // This order becomes `Campos()`, which drives the focus order, emptying and repainting.
    FijarCampos({CboDep, TxtCoo, TxtMun, CboCla, TxtEst, TxtDir, TxtTel, CboTip, CboNiv, TxtMax, TxtMin, TxtCpu, TxtRam,
                 TxtWin, TxtCod, TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboPro, CboCar, TxtCel, TxtCor});
    AgregarGrilla(VfxSim, true);
    FijarFocoGuardado(CmdCancelar);

    OrdenarFocoRegistro(CmdNuevo, Campos(), CmdAceptar, CmdCancelar);

    for (QLineEdit* t : {TxtCoo, TxtMun, TxtEst, TxtDir, TxtCpu, TxtRam, TxtWin}) InstalarFiltro(t, FiltrarTexto, true);
    for (QLineEdit* t : {TxtTel, TxtCel}) InstalarFiltro(t, FiltrarTelefono);
    for (QLineEdit* t : {TxtMax, TxtMin}) InstalarFiltro(t, FiltrarDecimal);
    // Codes are limited to digits and L as they are typed; the lookup of existing codes happens in
    // `Validar`.
    InstalarFiltro(TxtCod, FiltrarCodigoPI);
    InstalarFiltro(TxtCor, FiltrarCorreoMinusculas);
    // `textChanged` also fires when the code is set from code, so `TxtCod_Change` checks the state
    // itself.
    connect(TxtCod, &QLineEdit::textChanged, this, &FrmAdmRegAdm::TxtCod_Change);

    // Loading: every field grey and disabled, nothing read until "&Nuevo".
    ConfigurarGrillaUnaCelda(*VfxSim, kAnchoSimilares);
    Iniciar();
}

// While editing, the first digits typed list the facility codes that start alike.
void FrmAdmRegAdm::TxtCod_Change() {
    // The hint refreshes only while the record is being edited and the cursor is within the first
    // six characters. Loading a saved code therefore triggers no lookup.
    if (Estado() != EstadoRegistro::Edicion || TxtCod->cursorPosition() > 6) return;
    // A hint that could not be read is left as it was.
    Datos().SiError([](const ErrorBaseDatos&) {}).Ejecutar([this](Conexion& db) { CargarCodigosSimilares(db); });
}

void FrmAdmRegAdm::CargarCodigosSimilares(Conexion& db) {
    // The grid is always reset to a single empty cell first, so a code with no matches leaves the
    // hint grid empty.
    ConfigurarGrillaUnaCelda(*VfxSim, kAnchoSimilares);
    const QStringList lineas = CodigosSimilares(db, TxtCod->text());
    if (lineas.isEmpty()) return;
    // Matches replace the single cell: the rows start at zero and grow by one per line, each line
    // in column 0.
    VfxSim->SetRows(0);
    for (const QString& l : lineas) {
        VfxSim->SetRows(VfxSim->Rows() + 1);
        VfxSim->SetTextMatrix(VfxSim->Rows() - 1, 0, l);
    }
}

void FrmAdmRegAdm::CargarResponsableActual(Conexion& db) {
    const auto r = LeerResponsableActual(db);
    // When no responsible person is saved, the fields keep whatever they held.
    if (!r) return;
    TxtNom->setText(r->nombres);
    TxtApe->setText(r->apellidoPaterno);
    TxtApm->setText(r->apellidoMaterno);
    TxtIde->setText(r->documento);
    TxtCel->setText(r->celular);
    TxtCor->setText(r->correo);
    SeleccionarComboTexto(CboExp, r->siglaDepartamento);
    SeleccionarComboTexto(CboPro, r->profesion);
    SeleccionarComboTexto(CboCar, r->cargo);
}

void FrmAdmRegAdm::ActualizarDatosComputadora(bool cargar) {
    DatosComputadora d;
    switch (DetectarComputadora(d)) {
    // A computer with no readable record is skipped without a message. Missing permissions only
    // warn, and the fields keep their values.
    case LecturaComputadora::SinRegistro:
        return;
    case LecturaComputadora::SinPermisos:
        MostrarMensajeAdvertencia(QStringLiteral("El Sistema PLUVA no tiene permisos suficientes para acceder a la "
                                                 "información de su computadora (CPU, RAM y SO)."));
        return;
    case LecturaComputadora::Correcta:
        break;
    }
    // When `cargar` is false, the detected values replace the shown ones only if they differ and
    // the user agrees. When it is true, they are written without asking.
    if (!cargar) {
        if (MismaComputadora(d, {TxtCpu->text(), TxtRam->text(), TxtWin->text()})) return;
        if (!MostrarMensajePregunta(QStringLiteral("Las propiedades de su computadora (CPU, RAM y SO) han cambiado.\n"
                                                   "¿Desea actualizar estos datos?"),
                                    QStringLiteral("Que")))
            return;
    }
    TxtCpu->setText(d.cpu);
    TxtRam->setText(d.ram);
    TxtWin->setText(d.sistema);
}

void FrmAdmRegAdm::Vaciar() {
    VaciarControles(Campos());  // not editing: no hint refresh
    ConfigurarGrillaUnaCelda(*VfxSim, kAnchoSimilares);
}

void FrmAdmRegAdm::Preparar(Conexion& db) {
    CargarComboOpciones(CboCla, ClasesEstablecimiento(), -1);
    CargarComboOpciones(CboTip, TiposFarmacia(), -1);
    CargarComboOpciones(CboNiv, NivelesAtencion(), -1);
    CargarCombo(CboDep, OpcionesNombresDepartamentos(db));
    CargarCombosResponsable(db, *this);
    // A record that has never been filled gets 4.5 and 1.5 months as its stock levels and "0" in
    // each computer field, and nothing saved is loaded.
    if (RegistroSinLlenar(db)) {
        TxtMax->setText(QStringLiteral("4.5"));
        TxtMin->setText(QStringLiteral("1.5"));
        for (QLineEdit* t : {TxtCpu, TxtRam, TxtWin}) t->setText(QStringLiteral("0"));
        return;
    }
    // A warning about the saved facility is shown, but the form is still filled from the values
    // that were loaded.
    if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
    SeleccionarComboTexto(CboDep, NombreDepartamento);
    TxtCoo->setText(RedSalud);
    TxtMun->setText(MunicipioEstablecimiento);
    SeleccionarComboTexto(CboCla, ClaseEstablecimiento);
    TxtEst->setText(NombreEstablecimiento);
    TxtDir->setText(DireccionEstablecimiento);
    TxtTel->setText(TelefonoEstablecimiento);
    SeleccionarComboTexto(CboTip, TipoEstablecimiento);
    SeleccionarComboTexto(CboNiv, NivelEstablecimiento);
    TxtMax->setText(MesesMaximo);
    TxtMin->setText(MesesMinimo);
    TxtCod->setText(CodigoEstablecimiento);  // locked still: no refresh from here
    // This is called directly because the code was set while the form was not in edit mode, and in
    // that state `TxtCod_Change` skips the lookup.
    CargarCodigosSimilares(db);
    CargarResponsableActual(db);
    // Saved computer values overwrite the form only when they exist; otherwise the fields stay as
    // they were.
    if (const auto c = LeerComputadoraGuardada(db)) {
        TxtCpu->setText(c->cpu);
        TxtRam->setText(c->ram);
        TxtWin->setText(c->sistema);
    }
}

// A CPU field still holding "0" means there is no saved value, so the detected computer data is
// written without asking.
void FrmAdmRegAdm::Preparado() { ActualizarDatosComputadora(TxtCpu->text() == QLatin1String("0")); }

// Returns true when the field is empty, like `ValidarTextoVacio`, after also showing where the
// value can be found.
bool FrmAdmRegAdm::ValidarComputadora(QLineEdit* txt, const QString& mensaje) {
    if (!ValidarTextoVacio(txt, mensaje)) return false;
    MostrarMensajeInformacion(kDondeEncontrar);
    return true;
}

bool FrmAdmRegAdm::Validar() {
    // Red marks from the previous attempt are cleared, and the fields are trimmed before being
    // checked.
    PintarControles(Campos(), ColorBlanco);
    for (QLineEdit* t : {TxtCoo, TxtMun, TxtEst, TxtDir, TxtTel, TxtCpu, TxtRam, TxtWin, TxtNom, TxtApe, TxtApm, TxtCel})
        t->setText(t->text().trimmed());

    // Warns, marks the field red, focuses it and returns false, so that `Validar` can return its
    // result in one step.
    auto rojo = [](QLineEdit* t, const QString& mensaje) {
        MostrarMensajeAdvertencia(mensaje);
        FijarColorFondo(t, ColorRojo);
        t->setFocus();
        return false;
    };
    if (ValidarComboVacio(CboDep, QStringLiteral("Seleccionar el servicio departamental de salud (SEDES)."))) return false;
    if (ValidarTextoVacio(TxtCoo, QStringLiteral("Resgistrar la coordinación de red (CR).")) || ValidarSignos(TxtCoo))
        return false;
    if (ValidarTextoVacio(TxtMun, QStringLiteral("Registrar el municipio (MUN).")) || ValidarSignos(TxtMun)) return false;
    if (ValidarComboVacio(CboCla, QStringLiteral("Seleccionar el tipo de establecimiento de salud."))) return false;
    if (ValidarTextoVacio(TxtEst, QStringLiteral("Registrar el nombre del establecimiento de salud.")) || ValidarSignos(TxtEst))
        return false;
    if (ValidarTextoVacio(TxtDir, QStringLiteral("Registrar la dirección del establecimiento de salud.")) ||
        ValidarSignos(TxtDir))
        return false;
    if (ValidarTextoVacio(TxtTel, QStringLiteral("Registrar el número de teléfono o celular del establecimiento de salud, si no "
                                                 "lo tuviera registrar el número de cualquier otro teléfono o celular que "
                                                 "sirva como referencia.")))
        return false;
    if (ValidarComboVacio(CboTip, QStringLiteral("Seleccionar el tipo de farmacia."))) return false;
    if (ValidarComboVacio(CboNiv, QStringLiteral("Seleccionar el nivel de atención."))) return false;
    if (ValidarTextoVacio(TxtMax, QStringLiteral("Registrar el nivel máximo."))) return false;
    if (!MesesValidos(TxtMax->text())) return rojo(TxtMax, QStringLiteral("El nivel máximo es incorrecto."));
    if (ValidarTextoVacio(TxtMin, QStringLiteral("Registrar el nivel mínimo."))) return false;
    if (!MesesValidos(TxtMin->text())) return rojo(TxtMin, QStringLiteral("El nivel mínimo es incorrecto."));
    // The maximum must be strictly greater than the minimum, so equal levels (for example 2 and 2)
    // are also rejected with this message.
    if (!(ValorInicial(TxtMax->text()) > ValorInicial(TxtMin->text())))
        return rojo(TxtMin, QStringLiteral("El nivel mínimo no puede ser mayor al nivel máximo."));
    if (ValidarComputadora(TxtCpu, QStringLiteral("Registrar la velocidad del CPU de su computadora."))) return false;
    if (ValidarComputadora(TxtRam, QStringLiteral("Registrar la capacidad de la menoria RAM de su computadora."))) return false;
    if (ValidarComputadora(TxtWin, QStringLiteral("Registrar el sistema operativo de su computadora."))) return false;
    if (ValidarTextoVacio(TxtCod, QStringLiteral("Registrar el código de punto de información (PI)."))) return false;

    bool registrado = true;
    // A failed lookup stops validation. A successful lookup that does not find the code only
    // warns.
    if (!Datos().Ejecutar([&](Conexion& db) { registrado = ExisteCodigoEstablecimiento(db, TxtCod->text()); })) return false;
    if (!registrado) {
        // Only a warning: the network list may not be up to date yet.
        FijarColorFondo(TxtCod, ColorRojo);
        MostrarMensajeAdvertencia(
            QStringLiteral("EL código PI (") + TxtCod->text() +
            QStringLiteral(") no se encuentra registrado en la estructura de redes de salud del HOLV-VE.\n\nNOTA:\n"
                           "Si está seguro que el código registrado es correcto, ignore el mensaje de advertencia.\n"
                           " Este registro no impedirá el correcto funcionamiento del sistema.\n"
                           "Este mensaje se mostrará hasta que se obtenga la última actualización de Redes de Salud."));
    }
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el o los nombres del responsable del establecimiento de salud.")))
        return false;
    if (ValidarTextoVacio(TxtApe, QStringLiteral("Registrar el apellido paterno del responsable del establecimiento de salud.")))
        return false;
    if (ValidarTextoVacio(TxtApm, QStringLiteral("Registrar el apellido materno del responsable del establecimiento de salud.")))
        return false;
    if (ValidarTextoVacio(TxtIde, QStringLiteral("Registrar el número de documento de identidad."))) return false;
    if (ValidarComboVacio(CboExp, QStringLiteral("Seleccionar donde fue expedido el documento de identidad."))) return false;
    if (ValidarComboVacio(CboPro, QStringLiteral("Seleccionar la profesión."))) return false;
    if (ValidarComboVacio(CboCar, QStringLiteral("Seleccionar el cargo."))) return false;
    if (ValidarTextoVacio(TxtCel, QStringLiteral("Registrar el número de teléfono o celular del responsable del "
                                                 "establecimiento de salud.")))
        return false;
    if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico del responsable del "
                                                 "establecimiento de salud.")))
        return false;
    return true;
}

QString FrmAdmRegAdm::PreguntaGuardar() const {
    return QStringLiteral("¿Desea guardar el registro de datos administrativos?");
}

void FrmAdmRegAdm::Guardar(Conexion& db) {
    DatosEstablecimiento e;
    // The department is saved as the number of the selected item, not as its text.
    e.departamento = QString::number(DatoSeleccionado(CboDep));
    e.red = TxtCoo->text();
    e.municipio = TxtMun->text();
    e.clase = CboCla->currentText();
    e.nombre = TxtEst->text();
    e.direccion = TxtDir->text();
    e.telefono = TxtTel->text();
    e.tipo = CboTip->currentText();
    e.nivel = CboNiv->currentText();
    e.maximo = TxtMax->text();
    e.minimo = TxtMin->text();
    e.cpu = TxtCpu->text();
    e.ram = TxtRam->text();
    e.sistema = TxtWin->text();
    e.codigo = TxtCod->text();
    DatosResponsable r;
    LeerResponsable(*this, r);

    GuardarEstablecimiento(db, e, r);
    // Reloading after saving refreshes the facility data kept by the program, such as the name and
    // stock levels, and shows any warning the reload returns.
    if (const Veredicto aviso = CargarEstablecimiento(db)) MostrarRechazo(*aviso);
}

} // namespace pluva
