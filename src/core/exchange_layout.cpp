#include "core/exchange_layout.h"

#include "core/int_reading.h"

int Exchange_Size(int Object_Type)
{
    return Object_Type == 3 || Object_Type == 4 || Object_Type == 5 ? 1 : 4;
}

int Layout_Object_Type(const QString &Text) { return Int_Or(Text, TInt_Reading::Decimal, 0); }

bool Layout_Switch_On(const QString &Text) { return Int_Or(Text, TInt_Reading::Decimal, 0) == 1; }

std::vector<TLayout_Item> Exchange_Layout(int Type, bool Node_State, bool Ide_Number,
                                          const std::vector<TLayout_Var> &Vars, uint32_t &Position)
{
    std::vector<TLayout_Item> Items;
    bool First_Header = true;
    for (size_t i = 0; i < Vars.size(); ++i) {
        const TLayout_Var &V = Vars[i];
        TLayout_Kind Kind = TLayout_Kind::Variable;
        if (V.Frame_Number == QLatin1String("0")) {
            Kind = First_Header ? TLayout_Kind::Node_State : TLayout_Kind::Ident_Number;
            const bool On = First_Header ? Node_State : Ide_Number;
            First_Header = false;
            if (!On)
                continue;
        } else if (!V.Enabled) {
            continue;
        }
        TLayout_Item It;
        It.Kind = Kind;
        It.Var = int(i);
        It.Pos = Position;
        It.Size = Exchange_Size(V.Object_Type);
        It.Span = Type == 1003 ? (It.Size + 1) / 2 * 2 : It.Size;
        Position += uint32_t(It.Span);
        Items.push_back(It);
    }
    return Items;
}
