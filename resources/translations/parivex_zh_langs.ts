<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>LangExtSet</name>
    <message>
        <source>current lang: %1 
ext file suffix is : %2
Double-click a column item to modify the syntax association file.</source>
        <translation>当前语言：%1 
文件后缀为：%2
双击后缀列的单元格可修改语法关联的文件后缀。</translation>
    </message>
    <message>
        <source>Not change, no need save !</source>
        <translation>没有修改，无需保存！</translation>
    </message>
    <message>
        <source>The suffixes were not saved: %1</source>
        <translation>后缀未能保存：%1</translation>
    </message>
    <message>
        <source>Save Finished !</source>
        <translation>保存完成！</translation>
    </message>
    <message>
        <source>Save Change</source>
        <translation>保存修改</translation>
    </message>
    <message>
        <source>Configuration has been modified. Do you want to save it?</source>
        <translation>配置已修改，是否保存？</translation>
    </message>
</context>
<context>
    <name>LangExtSetClass</name>
    <message>
        <source>LangExtSet</source>
        <translation>语言文件后缀</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>File Suffix</source>
        <translation>文件后缀</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>LangStyleDefine</name>
    <message>
        <source>Name Error</source>
        <translation>名称错误</translation>
    </message>
    <message>
        <source>Name can not contains char &apos;.&apos; </source>
        <translation>名称不能包含字符 &apos;.&apos; </translation>
    </message>
    <message>
        <source>Name %1 can not be used: it is no plain file name, or a built-in language or a file of the program has it.</source>
        <translation>名称 %1 不能使用：它不是普通文件名，或者已被内置语言或程序自身的文件使用。</translation>
    </message>
    <message>
        <source>Create New Languages</source>
        <translation>新建语言</translation>
    </message>
    <message>
        <source>Please Input Languages Name</source>
        <translation>请输入语言名称</translation>
    </message>
    <message>
        <source>Ext is empty</source>
        <translation>后缀为空</translation>
    </message>
    <message>
        <source>input ext file tyle. Split with space char</source>
        <translation>请输入文件后缀，用空格分隔</translation>
    </message>
    <message>
        <source>Keyword is empty</source>
        <translation>关键字为空</translation>
    </message>
    <message>
        <source>input Keyword. Split with space char</source>
        <translation>请输入关键字，用空格分隔</translation>
    </message>
    <message>
        <source>Language name is empty</source>
        <translation>语言名称为空</translation>
    </message>
    <message>
        <source>Select Definition Language Text</source>
        <translation>请选择要定义的语言</translation>
    </message>
    <message>
        <source>The language %1 was not saved: %2</source>
        <translation>语言 %1 未能保存：%2</translation>
    </message>
    <message>
        <source>The suffixes of %1 were not saved: %2</source>
        <translation>语言 %1 的后缀未能保存：%2</translation>
    </message>
    <message>
        <source>Save %1 language finished !</source>
        <translation>保存 %1 语言完成！</translation>
    </message>
    <message>
        <source>The styles of %1 were not saved: %2</source>
        <translation>语言 %1 的样式未能保存：%2</translation>
    </message>
    <message>
        <source>Delete Language</source>
        <translation>删除语言</translation>
    </message>
    <message>
        <source>Are you sure delete user define lanuage %1</source>
        <translation>确定删除自定义语言 %1 吗</translation>
    </message>
    <message>
        <source>The language %1 was not deleted: %2</source>
        <translation>语言 %1 未能删除：%2</translation>
    </message>
    <message>
        <source>Delete %1 language finished !</source>
        <translation>删除 %1 语言完成！</translation>
    </message>
</context>
<context>
    <name>LangStyleDefineClass</name>
    <message>
        <source>LangStyleDefine</source>
        <translation>自定义语言</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Expand File Name:</source>
        <translation>文件后缀：</translation>
    </message>
    <message>
        <source>js cs (split with space）</source>
        <translation>js cs（用空格分隔）</translation>
    </message>
    <message>
        <source>Mother Language</source>
        <translation>母语言</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>New Create</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Input Key Words (required)</source>
        <translation>输入关键字（必填）</translation>
    </message>
    <message>
        <source>Input Key Words 1(optional)</source>
        <translation>输入关键字 1（可选）</translation>
    </message>
    <message>
        <source>Input Key Words 2(optional)</source>
        <translation>输入关键字 2（可选）</translation>
    </message>
    <message>
        <source>Input Key Words 3(optional)</source>
        <translation>输入关键字 3（可选）</translation>
    </message>
</context>
<context>
    <name>QtLangSet</name>
    <message>
        <source>The language has no name that can be a file name.</source>
        <translation>该语言的名称不能用作文件名。</translation>
    </message>
    <message>
        <source>Style Foreground Color</source>
        <translation>样式前景色</translation>
    </message>
    <message>
        <source>Style Background Color</source>
        <translation>样式背景色</translation>
    </message>
    <message>
        <source>Styles not saved</source>
        <translation>样式未保存</translation>
    </message>
    <message>
        <source>The styles of %1 could not be written: %2</source>
        <translation>%1 的样式无法写入：%2</translation>
    </message>
    <message>
        <source>change all lans setings, please wait ...</source>
        <translation>正在修改所有语言的设置，请稍候 ...</translation>
    </message>
    <message>
        <source>change %1 style ...</source>
        <translation>正在修改 %1 样式 ...</translation>
    </message>
    <message>
        <source>change global style ...</source>
        <translation>正在修改全局样式 ...</translation>
    </message>
    <message>
        <source>Set Style %1 Global Font, please waitting ...</source>
        <translation>正在设置样式 %1 的全局字体，请稍候 ...</translation>
    </message>
    <message>
        <source>Set All Style Finished ...</source>
        <translation>全部样式设置完成 ...</translation>
    </message>
    <message>
        <source>restore all lans setings, please wait ...</source>
        <translation>正在恢复所有语言的设置，请稍候 ...</translation>
    </message>
    <message>
        <source>restore %1 style ...</source>
        <translation>正在恢复 %1 样式 ...</translation>
    </message>
    <message>
        <source>restore all lans to origin setings, please wait ...</source>
        <translation>正在将所有语言恢复为原始设置，请稍候 ...</translation>
    </message>
    <message>
        <source>Reset Style</source>
        <translation>重置样式</translation>
    </message>
    <message>
        <source>Are you sure to reset language %1 sytle</source>
        <translation>确定要重置语言 %1 的样式吗</translation>
    </message>
    <message>
        <source>Reset All Style</source>
        <translation>重置全部样式</translation>
    </message>
    <message>
        <source>Are you sure to reset All language sytle</source>
        <translation>确定要重置所有语言的样式吗</translation>
    </message>
    <message>
        <source>AllGlobal</source>
        <translation>全局样式</translation>
    </message>
    <message>
        <source>Save Change</source>
        <translation>保存修改</translation>
    </message>
    <message>
        <source>%1 style configuration has been modified. Do you want to save it?</source>
        <translation>%1 的样式配置已修改，是否保存？</translation>
    </message>
    <message>
        <source>Current themes : %1, language : %2</source>
        <translation>当前主题：%1，语言：%2</translation>
    </message>
    <message>
        <source>Read %1 language user define  format error.</source>
        <translation>读取 %1 语言的自定义格式错误。</translation>
    </message>
    <message>
        <source>Save completed !</source>
        <translation>保存完成！</translation>
    </message>
    <message>
        <source>The styles of %1 were not saved: %2</source>
        <translation>%1 的样式未能保存：%2</translation>
    </message>
    <message>
        <source>Save Finished !</source>
        <translation>保存完成！</translation>
    </message>
    <message>
        <source>%1
Close the window and drop the changes?</source>
        <translation>%1
关闭窗口并放弃修改吗？</translation>
    </message>
    <message>
        <source>Custom language cannot be modified here!</source>
        <translation>自定义语言不能在这里修改！</translation>
    </message>
</context>
<context>
    <name>QtLangSetClass</name>
    <message>
        <source>QtLangSet</source>
        <translation>语言样式</translation>
    </message>
    <message>
        <source>Global Set</source>
        <translation>全局设置</translation>
    </message>
    <message>
        <source>Select Main:</source>
        <translation>选择主题：</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>User Define Language</source>
        <translation>自定义语言</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>样式</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Foreground:</source>
        <translation>前景色：</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>background:</source>
        <translation>背景色：</translation>
    </message>
    <message>
        <source>Same As Theme</source>
        <translation>同主题</translation>
    </message>
    <message>
        <source>Use Global Color</source>
        <translation>使用全局颜色</translation>
    </message>
    <message>
        <source>Use Global Foreground Color</source>
        <translation>使用全局前景色</translation>
    </message>
    <message>
        <source>Use Global Background Color</source>
        <translation>使用全局背景色</translation>
    </message>
    <message>
        <source>Set Current Lang All</source>
        <translation>设置当前语言全部样式</translation>
    </message>
    <message>
        <source>Set All Style Color</source>
        <translation>设置全部样式颜色</translation>
    </message>
    <message>
        <source>Set All Style Font</source>
        <translation>设置全部样式字体</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>名称：</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>字号：</translation>
    </message>
    <message>
        <source>Keyword And Mother </source>
        <translation>关键字和母语言 </translation>
    </message>
    <message>
        <source>Mother Language:</source>
        <translation>母语言：</translation>
    </message>
    <message>
        <source>Ext File Type:</source>
        <translation>文件后缀：</translation>
    </message>
    <message>
        <source>modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Global Style Font</source>
        <translation>全局样式字体</translation>
    </message>
    <message>
        <source>Use Global Font</source>
        <translation>使用全局字体</translation>
    </message>
    <message>
        <source>Use Global FontSize</source>
        <translation>使用全局字号</translation>
    </message>
    <message>
        <source>Use Global Bold Font</source>
        <translation>使用全局粗体</translation>
    </message>
    <message>
        <source>Use Global Italic Font</source>
        <translation>使用全局斜体</translation>
    </message>
    <message>
        <source>Use Global Underline Font</source>
        <translation>使用全局下划线</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
