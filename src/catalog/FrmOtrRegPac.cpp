/*
 * Registers or modifies one patient on top of the identity frame. The constructor adds sex, birth
 * date, domicile, affiliation code, other-registry code and data status, chains Enter and Tab
 * through them, ties the date to the affiliation code and calls Cargar. While a new patient is
 * typed, each identity change runs BuscarSimilares: it refills similares_ and VfxSim, bolds the
 * searched column and, for the number, sets the data status. F2 hands the first active listed
 * patient to Entregar. Validar checks identity, sex, date and other-registry code and refuses
 * while someone is listed, and Preguntar asks three questions before Guardar.
 */
#include "catalog/FrmOtrRegPac.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/contexto.h"
#include "core/fechas.h"
#include "core/filtros.h"
#include "core/grillas.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "domain/reglas_registros.h"
#include "platform/grilla.h"
#include "platform/reloj.h"
#include "platform/selector_fecha.h"
#include "ui/trabajo.h"

namespace pluva {

namespace {

// The columns are id, names, surnames, sex, number and other-registry code, in the order
// BuscarSimilares fills them.
constexpr int ColumnasSimilares = 6;

// Validar uses this so that empty optional fields are stored as "0". For TxtOtr, "0" also skips
// the duplicate check.
void CeroSiVacio(QLineEdit* txt) {
    if (txt->text().isEmpty()) txt->setText(QStringLiteral("0"));
}

} // namespace

FrmOtrRegPac::FrmOtrRegPac(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : FrmOtrRegIde(clave, "FrmOtrRegPac", llamador, peticion) {
    Titular(QStringLiteral("Registrar Paciente"), QStringLiteral("Modificar Paciente"), QStringLiteral("OtrRegPac.jpg"),
            QStringLiteral("OtrModPac.jpg"));

    CboSex = CrearCombo(this, "CboSex");
    // The date picker is created directly, not through CrearTexto, so it is given its object name
    // here.
    DtpFch = new SelectorFecha(this);
    DtpFch->setObjectName(QStringLiteral("DtpFch"));
    TxtDom = CrearTexto(this, "TxtDom", 200);
    TxtAfi = CrearTexto(this, "TxtAfi", 50);
    TxtOtr = CrearTexto(this, "TxtOtr", 50);
    CboDat = CrearCombo(this, "CboDat");
    InstalarFiltro(TxtDom, FiltrarTexto, true);
    InstalarFiltro(TxtAfi, FiltrarAlfanumerico, true);
    InstalarFiltro(TxtOtr, FiltrarTexto, true);

    // Rows 3 to 7 follow the three identity rows the base class fills.
    Campo(QStringLiteral("Sexo:"), CboSex, 3, 0);
    Campo(QStringLiteral("Fecha de Nacimiento:"), DtpFch, 3, 2);
    Campo(QStringLiteral("Domicilio:"), TxtDom, 4, 0, 3);
    Campo(QStringLiteral("Código de Afiliación:"), TxtAfi, 5, 0, 3);
    Campo(QStringLiteral("Código (Otro registro):"), TxtOtr, 6, 0, 3);
    CampoEstadoDatos(QStringLiteral("Paciente"), CboDat, 7);

    FijarColoreados({TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboSex, TxtDom, TxtAfi, TxtOtr, CboDat});
    // Enter moves on through the fields; the date picker takes no focus colour.
    InstalarCadenaFoco({TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboSex}, DtpFch);
    // Key code 13 is Enter. It is zeroed and the focus jumps to TxtDom, which joins the two Enter
    // chains on either side of the picker.
    InstalarTeclas(DtpFch, [this](int& k) {
        if (k != 13) return;
        k = 0;
        TxtDom->setFocus();
    });
    InstalarCadenaFoco({TxtDom, TxtAfi, TxtOtr, CboDat}, CmdAceptar);
    // Unlike the Enter chains, the tab order includes the picker and both buttons.
    const std::vector<QWidget*> orden{TxtNom, TxtApe, TxtApm, TxtIde, CboExp, CboSex, DtpFch,
                                      TxtDom, TxtAfi, TxtOtr, CboDat, CmdAceptar, CmdCancelar};
    for (size_t i = 1; i < orden.size(); ++i) setTabOrder(orden[i - 1], orden[i]);

    connect(DtpFch, &QDateEdit::dateChanged, this, &FrmOtrRegPac::GenerarCodigoAfiliacion);

    Cargar();
    ColorearCampos(ColorBlanco);
    TxtNom->setFocus();
}

void FrmOtrRegPac::ConfigurarGrillaSimilares() {
    // Names and surnames take from the number and the other registry what a long name (in
    // bold when it is the searched field) needs to show whole.
    ConfigurarGrillaSinEncabezado(*VfxSim, ColumnasSimilares, {0, 2700, 3300, 300, 1300, 1200});
}

void FrmOtrRegPac::Cargar() {
    CargarComboOpciones(CboSex, {QStringLiteral("MASCULINO"), QStringLiteral("FEMENINO")}, -1);
    CargarComboOpciones(CboDat, {QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")}, -1);
    // The grid gets its columns at load, before any search fills it.
    ConfigurarGrillaSimilares();
    AspectoGrilla();
    // Today is the default date; a loaded patient replaces it below.
    DtpFch->FijarFecha(Hoy());
    std::optional<PacienteCargado> paciente;
    // The result of Ejecutar is not checked. If the work fails, a modified record ends with no
    // patient and shows "ACError".
    Datos().Ejecutar([&](Conexion& db) {
        // Departments load here, before MostrarIdentidad, so that the loaded place of issue can be
        // selected by its text.
        CargarCombo(CboExp, OpcionesDepartamentos(db));
        if (Modificando()) paciente = CargarPaciente(db, IdRegistro());
    });
    if (!Modificando()) return;
    if (!paciente) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    const RegistroPaciente& r = paciente->registro;
    // The setText calls inside emit textChanged. BuscarSimilares then returns because the dialog
    // is modifying, but GenerarCodigoAfiliacion still rewrites TxtAfi, and so does the date change
    // below. That is why the stored code is set only after both.
    MostrarIdentidad(r, paciente->expedido);
    // Any stored sex other than "F", empty included, shows MASCULINO.
    CboSex->setCurrentIndex(r.sexo == QLatin1String("F") ? 1 : 0);
    // An invalid stored date shows as the picker's empty value rather than as today.
    if (r.nacimiento.isValid())
        DtpFch->FijarFecha(r.nacimiento);
    else
        DtpFch->FijarValor(FechaVaciaSelector);
    TxtDom->setText(r.domicilio);
    TxtAfi->setText(r.afiliacion);
    TxtOtr->setText(r.otroRegistro);
    CboDat->setCurrentIndex(r.estado >= 0 && r.estado < CboDat->count() ? r.estado : -1);
    // Kept so that Validar can skip an unchanged code and Guardar can pass it to
    // ModificarPaciente.
    otroCargado_ = TxtOtr->text();
}

RegistroPaciente FrmOtrRegPac::Escrito() const {
    RegistroPaciente p;
    EscribirIdentidad(p);
    p.afiliacion = TxtAfi->text();
    p.otroRegistro = TxtOtr->text();
    // The sex is stored as the first letter of the text: "FEMENINO" gives "F", and no selection
    // gives "".
    p.sexo = CboSex->currentText().left(1);
    p.domicilio = TxtDom->text();
    p.nacimiento = DtpFch->Fecha();
    p.estado = CboDat->currentIndex();
    return p;
}

void FrmOtrRegPac::IdentidadCambiada(CampoSimilar campo) {
    BuscarSimilares(campo);
    // The affiliation code is built from the date and the names only, so a change of number leaves
    // it alone.
    if (campo != CampoSimilar::Documento) GenerarCodigoAfiliacion();
}

void FrmOtrRegPac::GenerarCodigoAfiliacion() {
    // The pluva:: qualifier reaches the free function, which this member of the same name would
    // otherwise hide.
    TxtAfi->setText(pluva::GenerarCodigoAfiliacion(DtpFch->Fecha(), TxtNom->text(), TxtApe->text(), TxtApm->text()));
}

void FrmOtrRegPac::BuscarSimilares(CampoSimilar campo) {
    if (Modificando()) return;
    // The fields are read once, so the search and the status rule below see the same values.
    const RegistroPaciente escrito = Escrito();
    // Cleared first so that failed data work leaves no stale list for TomarSimilar.
    similares_.clear();
    Datos().Ejecutar([&](Conexion& db) { similares_ = BuscarPacientesSimilares(db, campo, escrito); });
    // The grid is reset before filling; with no results, no rows are set.
    ConfigurarGrillaSimilares();
    if (!similares_.empty()) {
        VfxSim->SetRows(static_cast<int>(similares_.size()));
        for (int i = 0; i < static_cast<int>(similares_.size()); ++i) {
            const PacienteSimilar& s = similares_[static_cast<size_t>(i)];
            const QString celdas[ColumnasSimilares] = {QString::number(s.id), s.nombres, s.apellidos,
                                                      s.sexo, s.documento, s.otroRegistro};
            for (int c = 0; c < ColumnasSimilares; ++c) VfxSim->SetTextMatrix(i, c, celdas[c]);
        }
    }
    switch (campo) {
    case CampoSimilar::Nombres: FormatearColumnaNegrita(*VfxSim, 1, AlinIzquierdaCentro); break;
    case CampoSimilar::Paterno:
    case CampoSimilar::Materno: FormatearColumnaNegrita(*VfxSim, 2, AlinIzquierdaCentro); break;
    case CampoSimilar::Documento:
        // While a new patient is typed the data status follows the identity number.
        if (escrito.documento.startsWith(QLatin1Char('0'))) {
            CboDat->setCurrentIndex(0);
        } else {
            FormatearColumnaNegrita(*VfxSim, 4, AlinCentroCentro);
            CboDat->setCurrentIndex(1);
        }
        break;
    }
}

void FrmOtrRegPac::keyPressEvent(QKeyEvent* evento) {
    // F2 and Esc act from every control but the place-of-issue list.
    const bool enExpedido = focusWidget() == CboExp;
    if (evento->key() == Qt::Key_F2) {
        if (!enExpedido) TomarSimilar();
        return;
    }
    // Esc on the place-of-issue list is swallowed; anywhere else it goes to FrmOtrReg.
    if (evento->key() == Qt::Key_Escape && enExpedido) return;
    FrmOtrReg::keyPressEvent(evento);
}

void FrmOtrRegPac::TomarSimilar() {
    // The first patient listed that is still active (the fixed row 0 never).
    int elegido = 0;
    for (const PacienteSimilar& s : similares_) {
        // Entries with no id or listed as inactive are skipped. Each remaining one is checked
        // again against the data in list order, and failed data work abandons the whole choice.
        if (s.id <= 0 || !s.activo) continue;
        bool activo = false;
        if (!Datos().Ejecutar([&](Conexion& db) { activo = PacienteActivo(db, s.id); })) return;
        if (activo) {
            elegido = s.id;
            break;
        }
    }
    // When nothing qualifies, F2 does nothing and the dialog stays open.
    if (elegido <= 0) return;
    Entregar(elegido);
}

bool FrmOtrRegPac::Validar() {
    const RegistroPaciente escrito = Escrito();
    // The number and place of issue come from the fields read above. When modifying, the patient's
    // own id is excluded.
    if (!ValidarIdentidad([&](Conexion& db) {
            return ExisteDocumentoPaciente(db, escrito.documento, escrito.departamento, Modificando() ? escrito.id : -1);
        }))
        return false;

    if (ValidarComboVacio(CboSex, QStringLiteral("Seleccionar el sexo."))) return false;
    if (ValidarFechaVacia(DtpFch, QStringLiteral("Seleccionar la fecha de nacimiento."))) return false;
    const QDate nacimiento = DtpFch->Fecha();
    // When the birth date is refused, the focus goes back to the picker.
    if (MostrarSiRechazo(VerificarFechaNacimiento(nacimiento, Hoy()), this)) {
        DtpFch->setFocus();
        return false;
    }
    // A birth date of today is allowed only after the user confirms it.
    if (nacimiento == Hoy() && !MostrarMensajePregunta(QStringLiteral("¿El paciente nació el dia de hoy?"), QStringLiteral("Exc")))
        return false;

    // Runs after the required checks and before the other-registry check, so an empty TxtOtr
    // becomes "0" and skips that check.
    for (QLineEdit* t : {TxtDom, TxtAfi, TxtOtr}) CeroSiVacio(t);

    const QString otro = TxtOtr->text();
    // Example: a new patient with "AB12" is always checked. When modifying, the check runs only if
    // the code differs from the loaded one.
    if (otro != QLatin1String("0") && (!Modificando() || otro != otroCargado_)) {
        const int excluir = Modificando() ? IdRegistro() : -1;
        bool existe = false;
        if (!Datos().Ejecutar([&](Conexion& db) { existe = ExisteOtroRegistroPaciente(db, otro, excluir); })) return false;
        if (existe) {
            RechazarOtroRegistro();
            return false;
        }
    }

    // When modifying, BuscarSimilares never fills the grid, so in practice this refuses only new
    // patients.
    if (RechazarSiSimilares(QStringLiteral("Este paciente ya fué registrado."))) return false;
    return !ValidarComboVacio(CboDat, QStringLiteral("Seleccionar de que manera se registraron los datos."));
}

// Worked out from the picker's date to today each time it is called.
QString FrmOtrRegPac::Edad() const { return CalcularTiempoTranscurrido(DtpFch->Fecha(), Hoy()); }

bool FrmOtrRegPac::Preguntar() {
    const bool nuevo = !Modificando();
    // The && operators stop at the first "No", so the age is confirmed twice before the save
    // question is reached.
    return MostrarMensajePregunta((nuevo ? QStringLiteral("¿Esta seguro que la edad del nuevo paciente es de: (")
                                         : QStringLiteral("¿Esta seguro que la edad del paciente es de: (")) +
                                      Edad() + QStringLiteral(")?"),
                                  QStringLiteral("Que")) &&
           MostrarMensajePregunta(QStringLiteral("¿Esta totalmente seguro que la edad es de: (") + Edad() + QStringLiteral(")?"),
                                  QStringLiteral("Exc")) &&
           MostrarMensajePregunta((nuevo ? QStringLiteral("¿Desea guardar los registros del paciente. (")
                                         : QStringLiteral("¿Desea guardar las modificaciones del paciente. (")) +
                                      NombreCompleto() + QStringLiteral(")?"),
                                  QStringLiteral("Que"));
}

int FrmOtrRegPac::Guardar(Conexion& db) {
    const RegistroPaciente p = Escrito();
    if (!Modificando()) return GuardarPaciente(db, p);
    // The loaded number and other-registry code are passed so the modification can tell what
    // changed.
    ModificarPaciente(db, p, DocumentoCargado(), otroCargado_);
    return p.id;
}

void FrmOtrRegPac::RechazarDuplicado(Duplicado cual) {
    // Other duplicate kinds pass without a message.
    if (cual == Duplicado::Documento)
        RechazarDocumento();
    else if (cual == Duplicado::OtroRegistro)
        RechazarOtroRegistro();
}

void FrmOtrRegPac::RechazarOtroRegistro() {
    MostrarMensajeAdvertencia(QStringLiteral("Este código (Otro Registro) ya fue registrado."));
    FijarColorFondo(TxtOtr, ColorAmarillo);
    TxtOtr->setFocus();
}

} // namespace pluva
