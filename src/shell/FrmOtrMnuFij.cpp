/*
 * Builds the popup menus this object owns, each stored in menus_ under its object name. One is a
 * menu of login hints that records nothing. The others come from the fixed table kMenus. Choosing
 * a fixed item writes its number into OpcionMenu and its code into AccionMenu. The constructor
 * resets both to 0 and "0", so a menu closed without a choice leaves those values. The
 * installation password hint depends on whether the installation has its own password and whether
 * the current database has any user registered.
 */
#include "shell/FrmOtrMnuFij.h"

#include <QAction>
#include <QMenu>
#include <vector>

#include "core/ajustes.h"
#include "core/conexion.h"
#include "core/contexto.h"
#include "shell/datos_ingreso.h"

namespace pluva {
namespace {

// A fixed menu item: its object name, its caption, the number stored in OpcionMenu and the code
// stored in AccionMenu.
struct ItemFijo {
    const char16_t* nombre;
    const char16_t* titulo;
    int numero;
    const char16_t* codigo;
};

struct MenuFijo {
    const char16_t* nombre;
    const char16_t* titulo;
    std::vector<ItemFijo> items;
};

// In the Suministros menu every code is "0", so its items differ only by number, and the numbers
// do not follow the row order. In menus whose items all have number 0, the items differ only by
// code.
const MenuFijo kMenus[] = {
    {u"MnuSum", u"Suministros",
     {{u"MnuSumMedEse", u"Medicamentos Esenciales", 1, u"0"},
      {u"MnuSumMedNoe", u"Medicamentos NO Esenciales", 4, u"0"},
      {u"MnuSumInsEse", u"Insumos Esenciales", 2, u"0"},
      {u"MnuSumInsNoe", u"Insumos NO Esenciales", 5, u"0"},
      {u"MnuSumReaEse", u"Reactivos Esenciales", 3, u"0"},
      {u"MnuSumReaNoe", u"Reactivos NO Esenciales", 6, u"0"}}},
    {u"MnuDia", u"Diagnosticos",
     {{u"MnuDiaDia", u"Diagnósticos (CIE)", 0, u"Diagnosticos"},
      {u"MnuDiaReg", u"Registros", 0, u"Registros"},
      {u"MnuDiaNue", u"Nuevo", 0, u"Nuevo"},
      {u"MnuDiaMod", u"Modificar", 0, u"Modificar"}}},
    {u"MnuEnt", u"Entradas",
     {{u"MnuEntReg", u"Registro Manual", 1, u"Manual"}, {u"MnuEntArc", u"Archivo de Distribución", 2, u"Archivo"}}},
    {u"MnuPac", u"Pacientes",
     {{u"MnuPacNue", u"Nuevo", 1, u"Nuevo"},
      {u"MnuPacMod", u"Modificar", 2, u"Modificar"},
      {u"MnuPacExt", u"Lista Externa", 3, u"Externa"}}},
    {u"MnuImp", u"Imprimir", {{u"MnuImpDat", u"Datos", 1, u"Datos"}, {u"MnuImpGra", u"Gráfica", 2, u"Grafica"}}},
    {u"MnuReg", u"Registrar", {{u"MnuRegNue", u"Nuevo", 0, u"Nuevo"}, {u"MnuRegMod", u"Modificar", 0, u"Modificar"}}},
    {u"MnuPro", u"Proveedores",
     {{u"MnuProLis", u"Lista de Proveedores", 0, u"Lista"},
      {u"MnuProEnt", u"Proveedor/Suministros (Ent.)", 0, u"Entradas"},
      {u"MnuProPos", u"Proveedor/Suministros (Pos.)", 0, u"Positivos"}}},
    {u"MnuRec", u"Receptores",
     {{u"MnuRecLis", u"Lista de Receptores", 0, u"Lista"},
      {u"MnuRecNeg", u"Receptor/Suministros (Neg.)", 0, u"Negativos"}}},
    {u"MnuRep", u"Representantes",
     {{u"MnuRepLis", u"Lista de Representantes", 0, u"Lista"},
      {u"MnuRepEnt", u"Representante/Suministros (Ent.)", 0, u"Entradas"},
      {u"MnuRepPos", u"Representante/Suministros (Pos.)", 0, u"Positivos"},
      {u"MnuRepNeg", u"Representante/Suministros (Neg.)", 0, u"Negativos"}}},
    {u"MnuNoe", u"No Esenciales",
     {{u"MnuNoeSum", u"Suministros", 0, u"Suministros"},
      {u"MnuNoeMed", u"Medicamentos", 0, u"Medicamentos"},
      {u"MnuNoeIns", u"Insumos", 0, u"Insumos"},
      {u"MnuNoeRea", u"Reactivos", 0, u"Reactivos"}}},
    {u"MnuSol", u"Solicitud",
     {{u"MnuSolCot", u"Solicitud de Cotización", 0, u"Cotizacion"},
      {u"MnuSolCom", u"Solicitud de Compra", 0, u"Compra"}}},
    {u"MnuCos", u"Costos",
     {{u"MnuCosLot", u"Costo Lote", 0, u"Lote"},
      {u"MnuCosPro", u"Costo Promedio", 0, u"Promedio"},
      {u"MnuCosVal", u"Costo Valorizado", 0, u"Valorizado"},
      {u"MnuCosVen", u"Costo Venta", 0, u"Venta"}}},
    {u"MnuOpc", u"Opciones",
     {{u"MnuOpcNr1", u"Opcion número 1", 1, u"Uno"},
      {u"MnuOpcNr2", u"Opcion número 2", 2, u"Dos"},
      {u"MnuOpcNr3", u"Opción número 3", 3, u"Tres"},
      {u"MnuOpcNr4", u"Opción número 4", 4, u"Cuatro"}}},
};

// Turns a UTF-16 literal of the table into a QString, keeping the accented letters.
QString Q(const char16_t* s) { return QString::fromUtf16(s); }

// A hint line that records nothing.
void Pista(QMenu* menu, const QString& nombre, const QString& titulo) {
    // No handler is connected, so choosing a hint leaves OpcionMenu and AccionMenu unchanged.
    QAction* a = menu->addAction(titulo);
    a->setObjectName(nombre);
}

} // namespace

FrmOtrMnuFij::FrmOtrMnuFij() {
    setObjectName(QStringLiteral("FrmOtrMnuFij"));
    setWindowTitle(QStringLiteral("Menu"));
    OpcionMenu = 0;
    AccionMenu = QStringLiteral("0");

    // Login hints. They name the accounts but show no password, but for the installation
    // account's default one while it is the way in: with no user registered yet and no
    // password of its own (it opens nothing once a user exists).
    auto* ing = new QMenu(QStringLiteral("Ingresos"), this);
    ing->setObjectName(QStringLiteral("MnuIng"));
    const QString oculta = QStringLiteral("?????");
    QString claveInicial = oculta;
    // Users are counted only when the installation account has no password of its own. If the
    // database cannot be read, hayUsuarios stays true and the default password stays hidden.
    if (!ClaveInstalacionPropia()) {
        bool hayUsuarios = true;
        try {
            auto db = AbrirConexionArchivo(RutaBaseDatosActual(), true);
            hayUsuarios = HayUsuariosRegistrados(*db);
        } catch (const ErrorBaseDatos&) {
        }
        // The default password is shown only while the database has no registered user.
        if (!hayUsuarios)
            claveInicial = ClaveInstalacionPredeterminada() + QStringLiteral(" (hasta registrar el primer usuario)");
    }
    // Names both the submenu and its action, so a lookup by object name finds either one.
    auto submenu = [&](const QString& nombre, const QString& titulo) {
        QMenu* m = ing->addMenu(titulo);
        m->setObjectName(nombre);
        m->menuAction()->setObjectName(nombre);
        return m;
    };
    QMenu* pri = submenu(QStringLiteral("MnuIngPri"), QStringLiteral("Ingresar por primera vez (PLUVA, Recién instalado)"));
    Pista(pri, QStringLiteral("MnuIngPriUsu"), QStringLiteral("Usuario: ") + UsuarioInstalacion());
    Pista(pri, QStringLiteral("MnuIngPriCon"), QStringLiteral("Contraseña: ") + claveInicial);
    QMenu* imp = submenu(QStringLiteral("MnuIngImp"), QStringLiteral("Ingreso habitual (PLUVA, Implementado)"));
    Pista(imp, QStringLiteral("MnuIngImpUsu"), QStringLiteral("Usuario: ?????"));
    Pista(imp, QStringLiteral("MnuIngImpCon"), QStringLiteral("Contraseña: ?????"));
    QMenu* rep = submenu(QStringLiteral("MnuIngRep"), QStringLiteral("Ingresar en modo reportes"));
    Pista(rep, QStringLiteral("MnuIngRepUsu"), QStringLiteral("Usuario: ") + UsuarioReportes());
    Pista(rep, QStringLiteral("MnuIngRepCon"), QStringLiteral("Contraseña: ") + oculta);
    menus_.insert(ing->objectName(), ing);

    // One QMenu per table row, parented on this object, with its items added in table order.
    for (const MenuFijo& m : kMenus) {
        auto* menu = new QMenu(Q(m.titulo), this);
        menu->setObjectName(Q(m.nombre));
        for (const ItemFijo& i : m.items) {
            QAction* a = menu->addAction(Q(i.titulo));
            a->setObjectName(Q(i.nombre));
            const int numero = i.numero;
            const QString codigo = Q(i.codigo);
            // Number and code are captured by value, so each item writes its own pair when it is
            // triggered.
            connect(a, &QAction::triggered, this, [numero, codigo] {
                OpcionMenu = numero;
                AccionMenu = codigo;
            });
        }
        menus_.insert(menu->objectName(), menu);
    }
}

} // namespace pluva
