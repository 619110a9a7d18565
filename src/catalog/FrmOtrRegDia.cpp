/*
 * Implements the diagnosis register dialog on FrmOtrReg. The constructor sets the title, three
 * filtered text boxes, the tab order and the focus chain, loads the record in modify mode and puts
 * the first focus on cost for an official diagnosis, or on code otherwise. Typing in code or name
 * refreshes the similar list for a new record. Validar trims and checks the boxes, then looks for
 * code and name clashes in the same source and programme. Guardar inserts or modifies from the
 * boxes, and RechazarDuplicado marks the clashing box red. cargado_ keeps the record as loaded,
 * for Validar and Guardar to compare against.
 */
#include "catalog/FrmOtrRegDia.h"

#include <QLineEdit>
#include <QPushButton>

#include "core/ayudas.h"
#include "core/contexto.h"
#include "core/filtros.h"
#include "core/mensajes.h"
#include "core/validadores.h"

namespace pluva {

FrmOtrRegDia::FrmOtrRegDia(const QString& clave, QWidget* llamador, const PeticionSelector& peticion)
    : FrmOtrReg(clave, "FrmOtrRegDia", llamador, peticion), fuente_(peticion.fuente), programa_(peticion.programa) {
    Titular(QStringLiteral("Registrar Diagnóstico"), QStringLiteral("Modificar Diagnóstico"), QStringLiteral("OtrRegDia.jpg"),
            QStringLiteral("OtrModDia.jpg"));

    TxtCod = CrearTexto(this, "TxtCod", 10);
    TxtCos = CrearTexto(this, "TxtCos", 200);
    TxtNom = CrearTexto(this, "TxtNom", 45);
    InstalarFiltro(TxtCod, FiltrarCodigo, true);
    InstalarFiltro(TxtCos, FiltrarDecimal);
    InstalarFiltro(TxtNom, FiltrarTexto, true);

    Campo(QStringLiteral("Código:"), TxtCod, 0, 0);
    Campo(QStringLiteral("Costo:"), TxtCos, 0, 2);
    Campo(QStringLiteral("Diagnóstico:"), TxtNom, 1, 0, 3);
    FijarColoreados({TxtCod, TxtNom, TxtCos});
    setTabOrder(TxtCod, TxtCos);
    setTabOrder(TxtCos, TxtNom);
    setTabOrder(TxtNom, CmdAceptar);
    setTabOrder(CmdAceptar, CmdCancelar);

    // Each box tells BuscarSimilares which field drives the lookup: true for code, false for name.
    connect(TxtCod, &QLineEdit::textChanged, this, [this] { BuscarSimilares(true); });
    connect(TxtNom, &QLineEdit::textChanged, this, [this] { BuscarSimilares(false); });

    // Cargar runs after the signal connections, so filling the boxes in modify mode fires
    // BuscarSimilares, which returns at once while modifying.
    Cargar();
    const bool oficial = cargado_.tipo == DiagnosticoOficial;
    InstalarFoco(TxtCod, TxtCos);
    // An official diagnosis has its name box disabled, so the focus step from cost goes straight
    // to "&Aceptar".
    InstalarFoco(TxtCos, [this]() -> QWidget* { return TxtNom->isEnabled() ? static_cast<QWidget*>(TxtNom) : CmdAceptar; });
    InstalarFoco(TxtNom, CmdAceptar);
    ColorearCampos(ColorBlanco);
    (oficial ? TxtCos : TxtCod)->setFocus();
}

void FrmOtrRegDia::Cargar() {
    // A new diagnosis is type 1; in modify mode the loaded record then replaces this value.
    cargado_.tipo = 1;
    if (!Modificando()) return;
    std::optional<RegistroDiagnostico> r;
    // If the data work fails, the boxes stay empty and cargado_ keeps type 1.
    if (!Datos().Ejecutar([&](Conexion& db) { r = CargarDiagnostico(db, IdRegistro()); })) return;
    if (!r) {
        MostrarMensajeError(QStringLiteral("ACError"));
        return;
    }
    TxtNom->setText(r->nombre);
    TxtCod->setText(r->codigo);
    TxtCos->setText(r->costo);
    cargado_ = *r;
    // Code and name are read back from the boxes, so the later comparisons in Validar use the text
    // exactly as the boxes accepted it.
    cargado_.codigo = TxtCod->text();
    cargado_.nombre = TxtNom->text();
    if (cargado_.tipo == DiagnosticoOficial) {
        TxtCod->setEnabled(false);
        TxtNom->setEnabled(false);
    }
}

RegistroDiagnostico FrmOtrRegDia::Escrito() const {
    RegistroDiagnostico r;
    r.id = IdRegistro();
    r.codigo = TxtCod->text();
    r.nombre = TxtNom->text();
    r.costo = TxtCos->text();
    // The type always comes from the loaded record, never from the boxes, so a modification keeps
    // the diagnosis type.
    r.tipo = cargado_.tipo;
    r.fuente = fuente_;
    r.programa = programa_;
    return r;
}

void FrmOtrRegDia::BuscarSimilares(bool porCodigo) {
    if (Modificando()) return;
    const QString codigo = TxtCod->text(), nombre = TxtNom->text();
    QStringList filas;
    Datos().Ejecutar([&](Conexion& db) {
        filas = BuscarDiagnosticosSimilares(db, porCodigo, codigo, nombre, fuente_, programa_);
    });
    MostrarSimilares(filas);
}

bool FrmOtrRegDia::Validar() {
    Recortar(TxtNom);
    // A true return is a refusal; the checks stop at the first one, name before code before cost.
    if (ValidarTextoVacio(TxtNom, QStringLiteral("Registrar el nombre."))) return false;
    if (ValidarTextoVacio(TxtCod, QStringLiteral("Registrar el código."))) return false;
    if (ValidarTextoVacio(TxtCos, QStringLiteral("Registrar el costo."))) return false;
    if (ValidarCosto(TxtCos)) {
        FijarColorFondo(TxtCos, ColorRojo);  // red also once the focus has reached it
        return false;
    }

    const RegistroDiagnostico r = Escrito();
    // A check is skipped when modifying and the field kept its loaded value; for example, changing
    // only the cost tests neither code nor name.
    const bool probarCodigo = !Modificando() || r.codigo != cargado_.codigo;
    const bool probarNombre = !Modificando() || r.nombre != cargado_.nombre;
    bool codigoUsado = false, nombreUsado = false;
    if (!Datos().Ejecutar([&](Conexion& db) {
            // -1 is passed for a new record; when modifying, the record's own id is passed so the
            // record does not clash with itself.
            const int excluir = Modificando() ? r.id : -1;
            codigoUsado = probarCodigo && ExisteCodigoDiagnostico(db, r.codigo, fuente_, programa_, excluir);
            // The name is tested only when the code is free, so at most one refusal is shown.
            nombreUsado = !codigoUsado && probarNombre && ExisteNombreDiagnostico(db, r.nombre, fuente_, programa_, excluir);
        }))
        return false;
    if (codigoUsado) {
        RechazarDuplicado(Duplicado::Codigo);
        return false;
    }
    if (nombreUsado) {
        RechazarDuplicado(Duplicado::Nombre);
        return false;
    }
    return true;
}

bool FrmOtrRegDia::Preguntar() {
    return MostrarMensajePregunta((Modificando() ? QStringLiteral("¿Desea guardar las modificaciones del diagnóstico. (")
                                                 : QStringLiteral("¿Desea guardar los registros del diagnóstico. (")) +
                                      TxtNom->text() + QStringLiteral(")?"),
                                  QStringLiteral("Que"));
}

int FrmOtrRegDia::Guardar(Conexion& db) {
    const RegistroDiagnostico r = Escrito();
    // A new diagnosis returns the id GuardarDiagnostico gives; a modification keeps its own id and
    // passes the loaded record to ModificarDiagnostico alongside the new one.
    if (!Modificando()) return GuardarDiagnostico(db, r);
    ModificarDiagnostico(db, r, cargado_, fuente_, programa_);
    return r.id;
}

void FrmOtrRegDia::RechazarDuplicado(Duplicado cual) {
    if (cual == Duplicado::Codigo) {
        MostrarMensajeError(QStringLiteral("Este código ya fué registrado."));
        FijarColorFondo(TxtCod, ColorRojo);
    } else {
        MostrarMensajeError(QStringLiteral("Este diagnóstico ya fué registrado."));
        FijarColorFondo(TxtNom, ColorRojo);
    }
    // After the clashing box turns red, "&Aceptar" turns yellow and takes the focus for the next
    // try.
    AceptarAmarillo();
}

} // namespace pluva
