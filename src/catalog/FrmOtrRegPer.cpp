/*
 * Registers or modifies one prescriber, representative or dispenser, chosen by the key, on top of
 * the identity frame. The constructor adds mobile number, e-mail, profession, position and data
 * status, chains Enter and Tab through all the fields, and calls Cargar, which fills the lists
 * and, when modifying, the person. While a new person is typed, each identity change lists similar
 * persons in the grid. Validar checks identity and number, the required fields and any listed
 * similar person, then the status. Guardar inserts or modifies through the family's table.
 */
#include "catalog/FrmOtrRegPer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/combos.h"
#include "core/filtros.h"
#include "core/mensajes.h"
#include "core/validadores.h"
#include "domain/combos_dominio.h"
#include "platform/grilla.h"

namespace pluva {

namespace {

// Any key other than the two named, an unknown one included, gives Prescriptor.
FamiliaPersona FamiliaDeClave(const QString& clave) {
    if (clave == QLatin1String("OtrRegRep")) return FamiliaPersona::Representante;
    if (clave == QLatin1String("OtrRegDsr")) return FamiliaPersona::Dispensador;
    return FamiliaPersona::Prescriptor;
}

// Returns string literals, so the pointer stays valid for the base class that receives it.
const char* NombreDeClave(const QString& clave) {
    // Prescriptor breaks out of the switch to the final return, so every family gets a name.
    switch (FamiliaDeClave(clave)) {
    case FamiliaPersona::Representante: return "FrmOtrRegRep";
    case FamiliaPersona::Dispensador: return "FrmOtrRegDsr";
    case FamiliaPersona::Prescriptor: break;
    }
    return "FrmOtrRegPsr";
}

QString Sustantivo(FamiliaPersona familia) {
    switch (familia) {
    case FamiliaPersona::Representante: return QStringLiteral("representante");
    case FamiliaPersona::Dispensador: return QStringLiteral("dispensador");
    case FamiliaPersona::Prescriptor: break;
    }
    return QStringLiteral("prescriptor");
}

// Capitalises the first letter only: "dispensador" becomes "Dispensador", and an empty text stays
// empty.
QString Capital(const QString& texto) { return texto.left(1).toUpper() + texto.mid(1); }

} // namespace

FrmOtrRegPer::FrmOtrRegPer(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : FrmOtrRegIde(clave, NombreDeClave(clave), llamador, peticion), familia_(FamiliaDeClave(clave)), sustantivo_(Sustantivo(familia_)) {
    const QString sufijo = PrefijoPersona(familia_);
    Titular(QStringLiteral("Registrar ") + Capital(sustantivo_), QStringLiteral("Modificar ") + Capital(sustantivo_),
            QStringLiteral("OtrReg") + sufijo + QStringLiteral(".jpg"), QStringLiteral("OtrMod") + sufijo + QStringLiteral(".jpg"));

    TxtCel = CrearTexto(this, "TxtCel", 10);
    TxtCor = CrearTexto(this, "TxtCor", 50);
    CboPro = CrearCombo(this, "CboPro");
    CboCar = CrearCombo(this, "CboCar");
    CboDat = CrearCombo(this, "CboDat");
    InstalarFiltro(TxtCel, FiltrarTelefono);
    InstalarFiltro(TxtCor, FiltrarCorreoMinusculas);

    Campo(QStringLiteral("Celular:"), TxtCel, 3, 0);
    Campo(QStringLiteral("Correo Electrónico:"), TxtCor, 3, 2);
    Campo(QStringLiteral("Profesión:"), CboPro, 4, 0);
    Campo(QStringLiteral("Cargo:"), CboCar, 4, 2);
    CampoEstadoDatos(Capital(sustantivo_), CboDat, 5);

    const std::vector<QWidget*> orden{TxtNom, TxtApe, TxtApm, TxtIde, CboExp, TxtCel, TxtCor, CboPro, CboCar, CboDat};
    FijarColoreados(orden);
    InstalarCadenaFoco(orden, CmdAceptar);
    // Links each control to the next in tab order; the first one has no predecessor to link from.
    QWidget* anterior = nullptr;
    for (QWidget* w : orden) {
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    }
    setTabOrder(CboDat, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    Cargar();
    ColorearCampos(ColorBlanco);
    TxtNom->setFocus();
}

void FrmOtrRegPer::Cargar() {
    std::optional<PersonaCargada> persona;
    // All three lists and the person load in one data work. Its result is not checked; when
    // modifying, a failure leaves no person and shows "ACError".
    Datos().Ejecutar([&](Conexion& db) {
        CargarCombo(CboExp, OpcionesDepartamentos(db));
        CargarCombo(CboPro, OpcionesProfesiones(db));
        CargarCombo(CboCar, OpcionesCargos(db));
        if (Modificando()) persona = CargarPersona(db, familia_, IdRegistro());
    });
    // Index 0 is INCOMPLETOS and index 1 is COMPLETOS, and that index is the stored status.
    CargarComboOpciones(CboDat, {QStringLiteral("INCOMPLETOS"), QStringLiteral("COMPLETOS")}, -1);
    if (!Modificando()) return;
    if (!persona) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    const RegistroPersona& r = persona->registro;
    // The setText calls inside emit textChanged, but IdentidadCambiada returns at once while
    // modifying.
    MostrarIdentidad(r, persona->expedido);
    TxtCel->setText(r.celular);
    TxtCor->setText(r.correo);
    // Profession and position are selected by their names, not by their ids.
    SeleccionarComboTexto(CboPro, persona->nombreProfesion);
    SeleccionarComboTexto(CboCar, persona->nombreCargo);
    // A stored status outside the list leaves the combo unselected, so Validar's last check asks
    // for it.
    CboDat->setCurrentIndex(r.estado >= 0 && r.estado < CboDat->count() ? r.estado : -1);
}

RegistroPersona FrmOtrRegPer::Escrito() const {
    RegistroPersona p;
    EscribirIdentidad(p);
    p.celular = TxtCel->text();
    p.correo = TxtCor->text();
    // Profession and position are stored as the data of the selected items.
    p.profesion = DatoSeleccionado(CboPro);
    p.cargo = DatoSeleccionado(CboCar);
    p.estado = CboDat->currentIndex();
    return p;
}

void FrmOtrRegPer::IdentidadCambiada(CampoSimilar campo) {
    if (Modificando()) return;
    const RegistroPersona escrito = Escrito();
    QStringList filas;
    // The result of Ejecutar is ignored; on failure filas stays empty and the grid lists no one.
    Datos().Ejecutar([&](Conexion& db) { filas = BuscarPersonasSimilares(db, familia_, campo, escrito); });
    MostrarSimilares(filas);
}

bool FrmOtrRegPer::Validar() {
    const RegistroPersona escrito = Escrito();
    if (!ValidarIdentidad([&](Conexion& db) {
            return ExisteDocumentoPersona(db, familia_, escrito.documento, escrito.departamento,
                                          Modificando() ? escrito.id : -1);
        }))
        return false;
    if (ValidarTextoVacio(TxtCel, QStringLiteral("Registrar el número de celular."))) return false;
    if (ValidarTextoVacio(TxtCor, QStringLiteral("Registrar la dirección de correo electrónico."))) return false;
    if (ValidarComboVacio(CboPro, QStringLiteral("Seleccionar la profesión."))) return false;
    if (ValidarComboVacio(CboCar, QStringLiteral("Seleccionar el cargo."))) return false;

    // When modifying, the grid is never filled, so this refuses only new persons.
    if (RechazarSiSimilares(QStringLiteral("Este ") + sustantivo_ + QStringLiteral(" ya fué registrado."))) return false;
    return !ValidarComboVacio(CboDat, QStringLiteral("Seleccionar de que manera se registraron los datos."));
}

bool FrmOtrRegPer::Preguntar() {
    return MostrarMensajePregunta((Modificando() ? QStringLiteral("¿Desea guardar las modificaciones del ")
                                                 : QStringLiteral("¿Desea guardar los registros del ")) +
                                      sustantivo_ + QStringLiteral(". (") + NombreCompleto() + QStringLiteral(")?"),
                                  QStringLiteral("Que"));
}

int FrmOtrRegPer::Guardar(Conexion& db) {
    const RegistroPersona p = Escrito();
    if (!Modificando()) return GuardarPersona(db, familia_, p);
    // The number loaded with the record is passed so that the modification can tell whether it
    // changed.
    ModificarPersona(db, familia_, p, DocumentoCargado());
    return p.id;
}

void FrmOtrRegPer::RechazarDuplicado(Duplicado cual) {
    // Only a duplicate number is reported; other kinds pass without a message.
    if (cual == Duplicado::Documento) RechazarDocumento();
}

} // namespace pluva
