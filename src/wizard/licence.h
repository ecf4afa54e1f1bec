#pragma once

#include <string_view>

namespace tw {

// The licence agreement shown on the licence page.
inline constexpr std::string_view kLicenceText =

    "TELLWICK END USER LICENCE AGREEMENT\n"
    "\n"
    "This agreement is between you (the person or the organisation that installs the software) and Orvane, the "
    "maker of Tellwick. By installing or using Tellwick you agree to be bound by this agreement. If you do not "
    "agree, do not install or use the software.\n"
    "\n"
    "1. Licence\n"
    "Orvane grants you a non-exclusive, non-transferable licence to install and use Tellwick on the computers of "
    "one office network, for the number of users stated on your licence certificate. You may make one copy of "
    "the installation files for backup purposes.\n"
    "\n"
    "2. Restrictions\n"
    "You may not rent, lend, sell or sublicense the software, and you may not reverse engineer, decompile or "
    "disassemble it, except where the law expressly allows it in spite of this restriction. You may not remove "
    "or alter any copyright notice in the software or its documentation.\n"
    "\n"
    "3. Your data\n"
    "The data that you enter into Tellwick remains yours. You are responsible for keeping regular backups of the "
    "Tellwick database and of the shared data folder.\n"
    "\n"
    "4. Ownership\n"
    "The software and its documentation are protected by copyright law and international treaties. Orvane keeps "
    "all rights in the software that are not expressly granted to you in this agreement.\n"
    "\n"
    "5. Limited warranty\n"
    "For ninety days from the date of purchase Orvane warrants that the software will perform substantially as "
    "described in its documentation. Your only remedy under this warranty is, at Orvane's choice, the repair or "
    "replacement of the software or the refund of the price you paid for it. Apart from this, the software is "
    "provided \"as is\", without warranty of any kind.\n"
    "\n"
    "6. Limitation of liability\n"
    "To the extent the law permits, Orvane is not liable for any indirect or consequential loss, including loss "
    "of profits, loss of data or interruption of business, arising from the use of or the inability to use the "
    "software, even if Orvane has been advised of the possibility of such loss. Orvane's total liability is "
    "limited to the price you paid for the software.\n"
    "\n"
    "7. Termination\n"
    "This licence ends automatically if you fail to comply with any of its terms. When it ends you must remove "
    "all copies of the software from your computers.\n"
    "\n"
    "8. General\n"
    "This agreement is the entire agreement between you and Orvane about the software. If any part of it is "
    "found to be unenforceable, the remaining parts stay in force.\n";

}  // namespace tw
